// A one-line text field: tap to focus, type, Return submits.
//
//   auto* f = obj->AddComponent<InputField>();
//   f->textComponent = label;  f->placeholder = hint;  f->characterLimit = 16;
//   f->onSubmit.Connect([](const std::string& name) { ... });
//
// While it has focus the keyboard only types (Input::textFocus): game keys
// read as released and key bindings of other controls do not fire.
// Backspace and Delete erase, Left/Right/Home/End move the caret, Return
// submits and ends the edit, Escape ends it, a tap elsewhere ends it.
#pragma once

#include <string>

#include "engine/ui/controls.hpp"

namespace ravik {

class InputField : public Cloneable<InputField, Selectable> {
 public:
  InputField() = default;
  InputField(const InputField& o)
      : Cloneable(o),
        textComponent(o.textComponent),
        placeholder(o.placeholder),
        caretRect(o.caretRect),
        characterLimit(o.characterLimit),
        content(o.content),
        password(o.password),
        focusOutline(o.focusOutline),
        text_(o.text_) {}
  Ref<Text> textComponent;                       // shows the text and the caret
  Ref<Text> placeholder;                         // shown while the text is empty
  Ref<RectTransform> caretRect;                  // a thin bar placed at the caret, blinking
  int characterLimit = 0;                        // code points; 0 no limit
  enum class Content { Any, Integer, Decimal };  // what typing may enter
  Content content = Content::Any;
  bool password = false;                // shown as dots
  Color focusOutline = Color::Clear();  // rim on its own Image while typing
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onSubmit;   // Return
  Event<const std::string&> onEndEdit;  // every end of an edit

  const std::string& text() const { return text_; }
  void SetText(std::string t, bool notify = true);
  bool focused() const { return focused_; }
  void Focus();
  void Blur();
  size_t caret() const { return caret_; }  // byte offset
  std::string Label() const override;

  void OnPointerClick(const PointerEvent& e) override;
  void OnDisable() override;
  void LateUpdate() override;
  // Called by the interface each frame while focused.
  void HandleKeys();

 protected:
  void RebaseRefs(const Object& source) override;

 private:
  friend class UiSystem;
  void BeginEdit(double now);
  void EndEdit();
  void Refresh();
  std::string text_;
  size_t caret_ = 0;
  bool focused_ = false;
  double focusTime_ = 0;
};

}  // namespace ravik
