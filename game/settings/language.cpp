/*
 * Restores the stored language, or shows the choice panel and applies a default when none is
 * stored. Start-up waits for the localisation system and then opens the isInitialized gate. From
 * there the restored name and later choices take the same path: SetLanguage stores the name and
 * ChangeLocale selects its index.
 */
#include "game/settings/language.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/localization.hpp"
#include "game/common/pref_keys.hpp"

namespace ravik {

namespace {
bool SameIgnoringCase(const std::string& a, const std::string& b) {
  // The size test must come first, since std::equal reads as many characters from b as a has. Only
  // ASCII letters are folded.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lo = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
           return lo(x) == lo(y);
         });
}
}  // namespace

void dil_Secme_Panel::Start() { StartRoutine(StartUp()); }

Routine dil_Secme_Panel::StartUp() {
  co_await Wait::Until([] { return Localization::Get().initialized(); });
  isInitialized = true;
  PrefStore* p = PrefStore::Current();
  std::string name;
  if (p && p->HasKey(keys::kMevcutDil)) {
    name = p->GetString(keys::kMevcutDil);
  } else {
    if (restoreOnly) co_return;
    if (Object* panel = dilPanel.get()) panel->SetActive(true);
    name = kFirstLanguage;
  }
  SetLanguage(name);
}

// Calls made before start-up has finished are dropped, not queued. A stored "turkish" matches
// "Turkish" and selects index 4.
void dil_Secme_Panel::SetLanguage(const std::string& language) {
  if (!isInitialized) return;
  int found = -1;
  for (size_t i = 0; i < availableLanguages.size(); ++i)
    if (SameIgnoringCase(availableLanguages[i], language)) {
      found = int(i);
      break;
    }
  if (PrefStore* p = PrefStore::Current()) {
    p->SetString(keys::kMevcutDil, language);
    p->Save();
  }
  int index = 0;
  if (found < 0) {
    Log::Warn("Language '" + language + "' not found. Defaulting to English.");
  } else {
    currentLanguageIndex = found;
    index = found;
  }
  StartRoutine(ChangeLocale(index));
}

Routine dil_Secme_Panel::ChangeLocale(int index) {
  co_await Wait::Until([] { return Localization::Get().initialized(); });
  Localization::Get().SelectLocale(index);
}

}  // namespace ravik
