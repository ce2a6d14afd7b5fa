// dil_Secme_Panel: the player's language, chosen on the first start and
// restored at every start after.
//
//   auto* lang = obj->AddComponent<dil_Secme_Panel>();
//   lang->dilPanel = panel;            // shown on the very first start
//   button->onClick.Connect(..., [lang] { lang->SetLanguage("Arabic"); });
//
// The names' positions are the positions of the localisation system's
// locales (Arabic, French, German, Spanish, Turkish); a name that is not in
// the list selects the first locale and is stored as given.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace ravik {

class dil_Secme_Panel : public Component {
 public:
  std::vector<std::string> availableLanguages{"Arabic", "French", "Germany", "Spanish", "Turkish"};
  int currentLanguageIndex = 0;
  bool isInitialized = false;
  Ref<Object> dilPanel;
  // Scenes other than the garage only restore a stored choice: the first
  // start's question (and its Turkish default) is the garage's.
  bool restoreOnly = false;

  static constexpr const char* kFirstLanguage = "Turkish";

  void SetLanguage(const std::string& language);
  Routine ChangeLocale(int index);
  void Start() override;

 private:
  Routine StartUp();
};

}  // namespace ravik
