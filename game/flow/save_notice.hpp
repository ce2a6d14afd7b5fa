// SaveRepairNotice: tells the player, once, that the save file was damaged
// and repaired, and whether anything was lost. The store salvages what it
// can when it opens (engine/store); this shows the outcome on the first
// screen that has the panel, then marks it told so it never shows again.
//
//   auto* n = rules->AddComponent<SaveRepairNotice>();
//   n->panel = repairedPanel;     // hidden until needed
//   n->message = repairedText;
//   okButton->onClick.Connect(okButton, [n] { n->Close(); });
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace ravik {

class Text;

class SaveRepairNotice : public Component {
 public:
  Ref<Object> panel;
  Ref<Text> message;

  void Start() override;
  void Close();
  // What the player reads for a repair that kept `kept` values, could not
  // read `lost` known ones, and reached every part of the file or not.
  static std::string MessageFor(size_t kept, size_t lost, bool complete);
};

}  // namespace ravik
