#include "engine/ui/localization.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/ui/graphic.hpp"

namespace ravik {

namespace {
constexpr size_t kMaxReported = 512;  // untranslated texts logged, at most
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
      continue;
    }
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
  for (size_t i = 0; i < locales_.size(); ++i)
    if (locales_[i].source) source_ = int(i);
  selected_ = source_;
  initialized_ = true;
  Index();
  ++revision_;
  OnSelectedLocaleChanged();
}

void Localization::Index() {
  bySource_.clear();
  patterns_.clear();
  reported_.clear();
  if (source_ >= int(tables_.size())) return;
  for (auto& [key, text] : tables_[size_t(source_)]) {
    if (text.empty()) continue;
    Pattern p{key, {""}, {}};
    for (size_t i = 0; i < text.size();) {
      size_t close = text[i] == '{' ? text.find('}', i) : std::string::npos;
      bool mark = close != std::string::npos && close > i + 1 &&
                  std::all_of(text.begin() + long(i) + 1, text.begin() + long(close), ::isdigit);
      if (mark) {
        p.marks.push_back(std::stoi(text.substr(i + 1, close - i - 1)));
        p.pieces.emplace_back();
        i = close + 1;
      } else {
        p.pieces.back() += text[i++];
      }
    }
    if (p.marks.empty())
      bySource_.emplace(text, key);  // the first key of a text wins
    else
      patterns_.push_back(std::move(p));
  }
  // The most literal text first, so "Seviye {0} / {1}" is tried before "{0} / {1}".
  auto literal = [](const Pattern& p) {
    size_t n = 0;
    for (auto& s : p.pieces) n += s.size();
    return n;
  };
  std::stable_sort(patterns_.begin(), patterns_.end(),
                   [&](const Pattern& a, const Pattern& b) { return literal(a) > literal(b); });
}

bool Localization::Match(const Pattern& p, std::string_view s, std::vector<std::string>& args) const {
  // Each piece in order; every mark takes at least one character, the
  // shortest run that lets the next piece follow.
  const auto& pc = p.pieces;
  if (s.substr(0, pc.front().size()) != pc.front()) return false;
  size_t at = pc.front().size();
  args.assign(p.marks.size(), {});
  for (size_t m = 0; m < p.marks.size(); ++m) {
    const std::string& next = pc[m + 1];
    bool last = m + 1 == p.marks.size();
    size_t found;
    if (last) {
      if (s.size() < at + 1 + next.size() || s.substr(s.size() - next.size()) != next) return false;
      found = s.size() - next.size();
    } else {
      if (next.empty()) return false;  // two marks side by side cannot be told apart
      found = s.find(next, at + 1);
      if (found == std::string_view::npos) return false;
    }
    args[m] = std::string(s.substr(at, found - at));
    at = found + next.size();
  }
  return p.marks.empty() ? s.size() == at : true;
}

std::string Localization::Translate(std::string_view source, bool* translated) const {
  if (translated) *translated = false;
  if (!initialized_ || selected_ == source_ || source.empty()) return std::string(source);
  const auto& table = tables_[size_t(selected_)];
  if (auto it = bySource_.find(source); it != bySource_.end()) {
    if (auto t = table.find(it->second); t != table.end()) {
      if (translated) *translated = true;
      return t->second;
    }
  } else {
    std::vector<std::string> args;
    for (const Pattern& p : patterns_) {
      if (!Match(p, source, args)) continue;
      auto t = table.find(p.key);
      if (t == table.end()) break;
      std::string out = t->second;
      for (size_t m = 0; m < p.marks.size(); ++m) {
        // A part that is itself a text of the table ("Model hazırlanıyor... (50%)").
        if (auto whole = bySource_.find(args[m]); whole != bySource_.end())
          if (auto a = table.find(whole->second); a != table.end()) args[m] = a->second;
        std::string mark = "{" + std::to_string(p.marks[m]) + "}";
        for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + args[m].size()))
          out.replace(at, mark.size(), args[m]);
      }
      if (translated) *translated = true;
      return out;
    }
  }
  // Worth a line for whoever fills the tables: a text with letters that no
  // table has (numbers and names pass through quietly).
  bool letters =
      std::any_of(source.begin(), source.end(), [](unsigned char c) { return std::isalpha(c) || c >= 0xC3; });
  if (!letters || reported_.size() >= kMaxReported || reported_.count(source)) return std::string(source);
  reported_.insert(std::string(source));
  bool own = std::any_of(table.begin(), table.end(), [&](auto& kv) { return kv.second == source; });
  if (!own) Log::Debug(Cat("locale: no ", locales_[size_t(selected_)].code, " text for \"", source, "\""));
  return std::string(source);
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
  ++revision_;
  OnSelectedLocaleChanged();
}

void Localization::ResetSelection() {
  if (selected_ == source_) return;
  selected_ = source_;
  ++revision_;
  OnSelectedLocaleChanged();
}

std::string Localization::Lookup(std::string_view key) const {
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
    for (size_t at = s.find(mark); at != std::string::npos; at = s.find(mark, at + args[i].size()))
      s.replace(at, mark.size(), args[i]);
  }
  t->text = s;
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
