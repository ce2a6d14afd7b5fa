/*
 * Edits one line of UTF-8 text at a caret kept as a byte offset into text_. Focus and Blur go
 * through the UiSystem when there is one, and BeginEdit and EndEdit switch the field's own state.
 * HandleKeys applies a frame's key presses and typed text while focused, then looks for submit or
 * escape. Refresh copies text_ to the visible Text, masked for a password, and LateUpdate repeats
 * that each frame before it places the blinking caret.
 */
#include "engine/ui/input_field.hpp"

#include "engine/core/text.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/ui_internal.hpp"

namespace ravik {

namespace {
constexpr double kBlinkPeriod = 1.0;  // seconds, caret on for the first half
constexpr float kFocusRim = 3;        // canvas units
constexpr float kCaretGap = 2;        // canvas units between the last letter and the caret

// Steps back over UTF-8 continuation bytes (10xxxxxx) so the caret never stops inside a character:
// in "aş", three bytes long, it goes from 3 to 1, and NextBoundary goes from 1 to 3.
size_t PrevBoundary(const std::string& s, size_t i) {
  if (i == 0) return 0;
  --i;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  return i;
}
size_t NextBoundary(const std::string& s, size_t i) {
  if (i >= s.size()) return s.size();
  ++i;
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  return i;
}
size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}
}  // namespace

void InputField::RebaseRefs(const Object& src) {
  Selectable::RebaseRefs(src);
  detail::Rebase(textComponent, src, object());
  detail::Rebase(placeholder, src, object());
  detail::Rebase(caretRect, src, object());
}

void InputField::SetText(std::string t, bool notify) {
  if (characterLimit > 0) t = Utf8Truncate(t, static_cast<size_t>(characterLimit));
  // Setting the same text again does not notify; the comparison comes after the cut to
  // characterLimit, where 0 means no limit.
  if (t == text_) return;
  text_ = std::move(t);
  caret_ = std::min(caret_, text_.size());
  Refresh();
  if (notify) onValueChanged(text_);
}

void InputField::Focus() {
  if (UiSystem* ui = UiSystem::Current())
    ui->SetFocus(this);
  else
    BeginEdit(0);
}

void InputField::Blur() {
  UiSystem* ui = UiSystem::Current();
  if (ui && ui->focusedField() == this)
    ui->SetFocus(nullptr);
  else if (focused_)
    EndEdit();
}

void InputField::BeginEdit(double now) {
  focused_ = true;
  // The blink is timed from here, so the caret starts out visible.
  focusTime_ = now;
  caret_ = text_.size();
  Refresh();
}

void InputField::EndEdit() {
  if (!focused_) return;
  // Cleared before the callback, so a handler that calls Blur or EndEdit again does not fire
  // onEndEdit twice.
  focused_ = false;
  Refresh();
  onEndEdit(text_);
}

void InputField::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) Focus();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  Blur();
}

void InputField::HandleKeys() {
  Input* in = Input::Current();
  if (!in || !focused_) return;
  bool changed = false;
  for (const std::string& k : in->keyPresses()) {
    if (k == "backspace" && caret_ > 0) {
      size_t p = PrevBoundary(text_, caret_);
      text_.erase(p, caret_ - p);
      caret_ = p;
      changed = true;
    } else if (k == "delete" && caret_ < text_.size()) {
      text_.erase(caret_, NextBoundary(text_, caret_) - caret_);
      changed = true;
    } else if (k == "left") {
      caret_ = PrevBoundary(text_, caret_);
    } else if (k == "right") {
      caret_ = NextBoundary(text_, caret_);
    } else if (k == "home") {
      caret_ = 0;
    } else if (k == "end") {
      caret_ = text_.size();
    }
  }
  std::string typed = in->typedText();
  // Control characters never enter the text; number fields take only what
  // makes a number (a sign first, one decimal point).
  std::erase_if(typed, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
  if (content != Content::Any) {
    std::string kept;
    bool point = text_.find('.') != std::string::npos;
    // Tracks where the next kept character would land, so a minus sign passes only at the very
    // start of the text.
    size_t at = caret_;
    for (char c : typed) {
      bool ok = (c >= '0' && c <= '9') || (c == '-' && at == 0 && text_.find('-') == std::string::npos) ||
                (c == '.' && content == Content::Decimal && !point);
      if (!ok) continue;
      // Also catches a second point in the same input: "1.2.3" typed into an empty Decimal field
      // becomes "1.23".
      point = point || c == '.';
      kept += c;
      ++at;
    }
    typed = kept;
  }
  if (!typed.empty()) {
    if (characterLimit > 0) {
      // Counted in code points, not bytes. The test keeps the unsigned subtraction from wrapping
      // when the text is already over the limit.
      size_t room = CodePoints(text_) >= static_cast<size_t>(characterLimit)
                        ? 0
                        : static_cast<size_t>(characterLimit) - CodePoints(text_);
      typed = Utf8Truncate(typed, room);
    }
    text_.insert(caret_, typed);
    caret_ += typed.size();
    changed = changed || !typed.empty();
  }
  if (changed) {
    Refresh();
    onValueChanged(text_);
  }
  // A second pass, after the edits, so that text typed in the same frame as Return is part of what
  // is submitted.
  for (const std::string& k : in->keyPresses()) {
    if (k == "return" || k == "keypad enter") {
      // Copied because Blur can run onEndEdit handlers, which may change text_ before onSubmit
      // gets it.
      std::string submitted = text_;
      Blur();
      onSubmit(submitted);
      return;
    }
    if (k == "escape") {
      Blur();
      return;
    }
  }
}

std::string InputField::Label() const { return password ? std::string() : text_; }

// Dots for a password: one a code point, so the caret lines up by bytes.
static std::string Masked(const std::string& s, size_t& caret) {
  std::string out;
  size_t newCaret = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    // A bullet takes three bytes in UTF-8. For "aş" with the caret at its end, byte 3, two bullets
    // come before it and the caret becomes 6.
    if (i < caret) newCaret = out.size() + 3;
    out += "\u2022";
  }
  caret = caret == 0 ? 0 : newCaret;
  return out;
}

void InputField::Refresh() {
  // Masked overwrites the caret it is given, so it gets a copy; caret_ must stay an offset into
  // text_.
  size_t dummy = caret_;
  if (Text* t = textComponent.get()) t->text = password ? Masked(text_, dummy) : text_;
  if (Text* p = placeholder.get()) p->object().SetActive(text_.empty() && !focused_);
}

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  Refresh();
  // With alpha 0 the Image keeps whatever outline it was given elsewhere.
  if (focusOutline.a > 0)
    if (auto* bg = GetComponent<Image>()) {
      bg->outlineColor = focusOutline;
      bg->outlineWidth = focused_ ? kFocusRim : 0;
    }
  RectTransform* caret = caretRect.get();
  Text* t = textComponent.get();
  if (!caret) return;
  double now = World::Current() ? World::Current()->time().unscaledTime : 0;
  // On for the first half of each period: 2.3 seconds after focus it shows, at 2.7 it is hidden.
  // Unscaled time keeps it blinking when game time is slowed.
  bool on = focused_ && std::fmod(now - focusTime_, kBlinkPeriod) < kBlinkPeriod / 2;
  caret->object().SetActive(on);
  if (!on || !t) return;
  auto* trt = t->rectTransform();
  // Without a laid-out rectangle there is nothing to measure against, so the caret stays where it
  // was.
  if (!trt || !trt->laidOut()) return;
  // Caret x from the shaped line: after the glyphs of earlier characters.
  Rect r = trt->rect();
  TextPlacement p = PlaceText(*t, r, trt->scaleFactor());
  float x = p.lineX.empty() ? r.min.x : p.lineX[0];
  if (!p.layout->lines.empty()) {
    size_t at = caret_;
    // The layout was shaped from the bullets, so the byte offset has to be converted to match
    // them.
    if (password) Masked(text_, at);
    x += CaretX(p.layout->lines[0], static_cast<uint32_t>(at)) * p.k;
  }
  caret->anchorMin = caret->anchorMax = {0, 0.5f};
  // Measured from the text rectangle's left edge, to go with the left anchor set above.
  caret->anchoredPosition.x = x - r.min.x + kCaretGap;
}

}  // namespace ravik
