#include "phone/share_sheet.h"

#import <UIKit/UIKit.h>

#include <SDL.h>
#include <SDL_syswm.h>

namespace phone {

namespace {

UIViewController* top_view_controller(SDL_Window* window) {
    if (!window) return nil;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_UIKIT) return nil;
    UIViewController* top = info.info.uikit.window.rootViewController;
    while (top.presentedViewController) top = top.presentedViewController;
    return top;
}

}  // namespace

bool show_share_sheet(SDL_Window* window, std::string_view text, const WindowRect& from) {
    UIViewController* top = top_view_controller(window);
    if (!top) return false;
    NSString* shared = [[NSString alloc] initWithBytes:text.data()
                                                length:text.size()
                                              encoding:NSUTF8StringEncoding];
    if (!shared) return false;
    UIActivityViewController* sheet =
        [[UIActivityViewController alloc] initWithActivityItems:@[ shared ]
                                          applicationActivities:nil];
    // On an iPad the sheet is a popover, which without an anchor ends the app.
    if (UIPopoverPresentationController* popover = sheet.popoverPresentationController) {
        popover.sourceView = top.view;
        popover.sourceRect = CGRectMake(from.x, from.y, from.w, from.h);
        popover.permittedArrowDirections = UIPopoverArrowDirectionAny;
    }
    [top presentViewController:sheet animated:YES completion:nil];
    return true;
}

}  // namespace phone
