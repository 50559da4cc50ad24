#pragma once
#include "select/page_arrow.h"

namespace selection {

// o_previous: turns to the page before, drawn mirrored; hidden exactly while
// the page is 1.
class PreviousArrow : public PageArrow {
  public:
    void on_create(rt::World& world) override;

  protected:
    void turn_page(rt::World& world) override;
    std::string_view label() const override;
};

}  // namespace selection
