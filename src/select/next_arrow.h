#pragma once
#include "select/page_arrow.h"

namespace selection {

// o_next: turns to the following page; hidden exactly while the page is 10.
class NextArrow : public PageArrow {
  protected:
    void turn_page(rt::World& world) override;
    std::string_view label() const override;
};

}  // namespace selection
