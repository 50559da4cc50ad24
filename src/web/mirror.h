#pragma once
#include <optional>

#include "runtime/description_list.h"

namespace web {

// Hands the page the frame's descriptions when they differ from the last it
// was given, for the layer of page elements that reads them out.
void mirror(const rt::DescriptionList& list);

// A button of that layer the player activated: the object, and which of its
// descriptions. Taken once.
struct Activation {
    long object = 0;
    int index = 0;
};
std::optional<Activation> take_activation();

}  // namespace web
