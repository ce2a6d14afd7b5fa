// A choice among a few named options: tap to open the list, tap an option.
//
//   Dropdown* d = ui::MakeDropdown(panel, "DriveTrain", {"FWD", "RWD", "AWD"}, 1);
//   d->onValueChanged.Connect([](int i) { ... });
//
// The open list sits on top of its canvas, below the dropdown, with one
// button per option named <dropdown name>Option<index> ("DriveTrainOption2");
// a tap anywhere else closes it.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/controls.hpp"

namespace ravik {

class Dropdown : public Cloneable<Dropdown, Selectable> {
 public:
  Dropdown() = default;
  Dropdown(const Dropdown& o)
      : Cloneable(o), options(o.options), caption(o.caption), rowHeight(o.rowHeight), value_(o.value_) {}
  std::vector<std::string> options;
  Ref<Text> caption;     // shows the chosen option
  float rowHeight = 80;  // canvas units
  Event<int> onValueChanged;

  int value() const { return value_; }
  // Out-of-range indices are ignored.
  void SetValue(int index, bool notify = true);
  bool isOpen() const { return list_.get() != nullptr; }
  void Open();
  void Close();
  std::string Label() const override;

  void OnPointerClick(const PointerEvent& e) override;
  void OnDisable() override;
  void LateUpdate() override;

 protected:
  void RebaseRefs(const Object& source) override {
    Selectable::RebaseRefs(source);
    detail::Rebase(caption, source, object());
  }

 private:
  int value_ = 0;
  Ref<Object> list_;
};

}  // namespace ravik
