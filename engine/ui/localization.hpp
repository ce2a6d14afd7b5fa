// The game's texts in the player's language: one string table a locale,
// read from "<code>.json" files (a flat object of key -> text) in the
// packaged locales folder, and a selected locale that every screen follows.
//
//   Localization& loc = Localization::Get();
//   loc.Load(packaged + "/locales", {{"ar", "العربية", true}, ..., {"tr", "Türkçe"}});
//   title->text = Tr("garage.title");                  // "Garaj" in Turkish
//   ui::Localize(title, "garage.title");               // and again whenever the locale changes
//   loc.SelectLocale(0);                                // Arabic: right-to-left texts flip their alignment
//   Tr("shop.price", 1000);                              // "{0}" in the text becomes "1000"
//
// A key missing from the selected table reads from the source table (the
// locale marked `source`, Turkish), then as the key itself, so a missing
// translation shows Turkish rather than nothing. Until Load has run the
// system is not initialised and selecting does nothing. Statics reset with
// Statics::ResetAll() (tables kept, selection back to the source locale).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/text.hpp"

namespace ravik {

class Text;

struct LocaleInfo {
  std::string code;          // file name without ".json": "tr", "ar"
  std::string nativeName;    // as its speakers write it, for the language buttons
  bool rightToLeft = false;  // Arabic
  bool source = false;       // the table every key is written in first
};

class Localization {
 public:
  static Localization& Get();

  // Reads the table of every locale (a missing or broken file leaves that
  // table empty and is logged) and marks the system initialised. The source
  // locale is selected.
  void Load(const std::string& folder, std::vector<LocaleInfo> locales);
  // The same from tables in memory (tests, tools).
  void LoadTables(std::vector<LocaleInfo> locales, std::vector<std::map<std::string, std::string, std::less<>>> tables);

  bool initialized() const { return initialized_; }
  const std::vector<LocaleInfo>& availableLocales() const { return locales_; }
  int selectedIndex() const { return selected_; }
  const LocaleInfo* selectedLocale() const;
  bool rightToLeft() const;
  // Makes locale `index` the selected one; an index outside the list
  // selects the first. Nothing happens before initialisation.
  void SelectLocale(int index);

  std::string Lookup(std::string_view key) const;
  bool Has(std::string_view key) const;
  // Raised after the selected locale changed; screens re-read their texts.
  Event<> OnSelectedLocaleChanged;

  void ResetSelection();

 private:
  std::vector<LocaleInfo> locales_;
  std::vector<std::map<std::string, std::string, std::less<>>> tables_;
  int selected_ = 0;
  int source_ = 0;
  bool initialized_ = false;
};

// The text of `key` in the selected language; "{0}", "{1}"... take the
// arguments in order.
std::string Tr(std::string_view key);
template <class... A>
std::string Tr(std::string_view key, const A&... args) {
  std::string s = Tr(key);
  std::string values[] = {Cat(args)...};
  for (size_t i = 0; i < sizeof...(A); ++i) {
    std::string mark = "{" + std::to_string(i) + "}";
    for (size_t at = s.find(mark); at != std::string::npos; at = s.find(mark, at + values[i].size()))
      s.replace(at, mark.size(), values[i]);
  }
  return s;
}

// Keeps its Text showing `key` in the selected language. In a right-to-left
// language a left-aligned text aligns right (and back).
class LocalizedText : public Cloneable<LocalizedText> {
 public:
  std::string key;
  std::vector<std::string> args;  // for "{0}"... in the text

  void SetKey(std::string k, std::vector<std::string> a = {});
  void Apply();
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Connection changed_;
  int baseAlign_ = -1;  // the alignment as built, before any flip
};

namespace ui {
// Sets the text now and keeps it in the selected language.
Text* Localize(Text* text, std::string key, std::vector<std::string> args = {});
}  // namespace ui

}  // namespace ravik
