/*
 * Keeps one string table per locale in a single shared Localization and rewrites texts on screen
 * when the selected locale changes. Load reads the JSON files and hands them to LoadTables, which
 * replaces the whole state and raises OnSelectedLocaleChanged; SelectLocale and ResetSelection
 * raise it only when the selection really moves. An enabled LocalizedText listens to that event
 * and runs Apply, which reads its text through Tr and Lookup. Locales and tables share one index,
 * so the two lists must keep the same length and order.
 */
#include "engine/ui/localization.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/ui/graphic.hpp"

namespace ravik {

namespace {
RAVIK_STATIC_RESET(LocalizationStatics, [] { Localization::Get().ResetSelection(); });
}  // namespace

Localization& Localization::Get() {
  static Localization loc;
  return loc;
}

void Localization::Load(const std::string& folder, std::vector<LocaleInfo> locales) {
  std::vector<std::map<std::string, std::string, std::less<>>> tables(locales.size());
  for (size_t i = 0; i < locales.size(); ++i) {
    std::string path = folder + "/" + locales[i].code + ".json";
    std::ifstream in(path);
    if (!in) {
      Log::Warn(Cat("locale: no table ", path, "; its texts fall back to the source language"));
      // The empty table keeps its slot, so the tables after it still line up with their locales.
      continue;
    }
    // With exceptions off, malformed JSON gives a discarded value, which is not an object and so
    // ends in the warning below.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) {
      Log::Warn(Cat("locale: ", path, " is not a table of texts; left empty"));
      continue;
    }
    for (auto& [k, v] : j.items())
      if (v.is_string()) tables[i][k] = v.get<std::string>();
  }
  LoadTables(std::move(locales), std::move(tables));
}

void Localization::LoadTables(std::vector<LocaleInfo> locales,
                              std::vector<std::map<std::string, std::string, std::less<>>> tables) {
  locales_ = std::move(locales);
  tables_ = std::move(tables);
  tables_.resize(locales_.size());
  source_ = 0;
  // With several locales marked as source the last one wins; with none, the first is the source.
  for (size_t i = 0; i < locales_.size(); ++i)
    if (locales_[i].source) source_ = int(i);
  selected_ = source_;
  initialized_ = true;
  OnSelectedLocaleChanged();
}

const LocaleInfo* Localization::selectedLocale() const {
  return selected_ >= 0 && selected_ < int(locales_.size()) ? &locales_[size_t(selected_)] : nullptr;
}

bool Localization::rightToLeft() const {
  const LocaleInfo* l = selectedLocale();
  return l && l->rightToLeft;
}

void Localization::SelectLocale(int index) {
  if (!initialized_ || locales_.empty()) return;
  if (index < 0 || index >= int(locales_.size())) index = 0;
  if (index == selected_) return;
  selected_ = index;
  OnSelectedLocaleChanged();
}

void Localization::ResetSelection() {
  if (selected_ == source_) return;
  selected_ = source_;
  OnSelectedLocaleChanged();
}

std::string Localization::Lookup(std::string_view key) const {
  // A key present with an empty text counts as found and ends the search.
  for (int t : {selected_, source_})
    if (t >= 0 && t < int(tables_.size()))
      if (auto it = tables_[size_t(t)].find(key); it != tables_[size_t(t)].end()) return it->second;
  return std::string(key);
}

bool Localization::Has(std::string_view key) const {
  return source_ < int(tables_.size()) && tables_[size_t(source_)].count(key) > 0;
}

std::string Tr(std::string_view key) { return Localization::Get().Lookup(key); }

void LocalizedText::SetKey(std::string k, std::vector<std::string> a) {
  key = std::move(k);
  args = std::move(a);
  Apply();
}

void LocalizedText::Apply() {
  Text* t = GetComponent<Text>();
  if (!t || key.empty()) return;
  std::string s = Tr(key);
  for (size_t i = 0; i < args.size(); ++i) {
    std::string mark = "{" + std::to_string(i) + "}";
    // The search resumes after the inserted text, so an argument that contains its own mark is not
    // expanded without end.
    for (size_t at = s.find(mark); at != std::string::npos; at = s.find(mark, at + args[i].size()))
      s.replace(at, mark.size(), args[i]);
  }
  t->text = s;
  // The alignment is remembered once, before the first flip. Working from it, a left-aligned text
  // stays right-aligned however often Apply runs in a right-to-left locale, and returns to left
  // afterwards.
  if (baseAlign_ < 0) baseAlign_ = int(t->hAlign);
  auto base = Text::HAlign(baseAlign_);
  bool rtl = Localization::Get().rightToLeft();
  if (rtl && base == Text::HAlign::Left)
    t->hAlign = Text::HAlign::Right;
  else if (rtl && base == Text::HAlign::Right)
    t->hAlign = Text::HAlign::Left;
  else
    t->hAlign = base;
}

void LocalizedText::Awake() { Apply(); }

void LocalizedText::OnEnable() {
  changed_ = Localization::Get().OnSelectedLocaleChanged.Connect(this, &LocalizedText::Apply);
  // The locale may have changed while nothing was connected.
  Apply();
}

void LocalizedText::OnDisable() { changed_.Disconnect(); }

namespace ui {
Text* Localize(Text* text, std::string key, std::vector<std::string> args) {
  if (!text) return text;
  auto* l = text->object().GetComponent<LocalizedText>();
  if (!l) l = text->object().AddComponent<LocalizedText>();
  l->SetKey(std::move(key), std::move(args));
  return text;
}
}  // namespace ui

}  // namespace ravik
