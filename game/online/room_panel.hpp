// The small components of a room: the chat, the player panel with its
// check that takes a player whose car is gone back to the garage, the
// leaver, the garage's name field and its multiplayer buttons.
//
//   chat->SendChatMessage();          // the input's text to everyone, under our nickname
//   CloseRoom::_closeRoom->OdadanAt(2);   // the master removes the third player
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"

namespace ravik {

class Text;
class Image;
class InputField;
class ScrollView;
class Transform;
class NEW_RAVIK_PhotonManager;
namespace net {
struct RpcCall;
}

// The room chat, on the scene view kChatView.
class OnlineChat_Manager : public Component {
 public:
  static constexpr int kChatView = 1;
  static constexpr size_t kMaxLines = 100;  // the history keeps the newest
  struct Line {
    int actor = 0;
    std::string name, message;
  };

  Ref<InputField> chatInput;
  Ref<Text> chatUstName, chatUstMessage;                // the top line: name, then the message
  Ref<Object> ChatUyari_obje, ChatUyari_obje_Karakter;  // the unread badges
  Ref<ScrollView> chatDisplay;
  // Draws the history (one row per line, the name bold white, the message
  // yellow, both as plain text).
  std::function<void(const std::deque<Line>&)> drawHistory;
  std::deque<Line> history;

  void SendChatMessage();
  // A line that arrived; `senderActor` and `senderName` are the server's.
  void ReceiveChatMessage(int senderActor, const std::string& senderName, const std::string& message);
  void Start() override;
  void OnDestroy() override;

 private:
  Connection rpc_;
};

// The in-room player panel.
class CloseRoom : public Component {
 public:
  static inline Ref<CloseRoom> _closeRoom;
  static constexpr float kCheckFirst = 1, kCheckRate = 2;  // s
  std::vector<Ref<Text>> oyuncuIsimler;
  std::vector<Ref<Image>> oyuncuWifi_Iconlar;
  std::vector<Ref<Object>> kickButtons;  // shown to the master beside the other players
  // Takes the player back to the garage (the scene's loader).
  std::function<void()> toGarage;

  void ListeGuncelle();
  void OdadanAt(int slot);
  void Check();
  void Start() override;

 private:
  bool returned_ = false;
  bool seenCar_ = false;
};

// Leaves the room and the region.
class PhotonDestroyer : public Component {
 public:
  static constexpr float kLookup = 2;  // s after start
  Ref<Object> persistentNetworkObject, traffic;
  void anamenu();
  void Start() override;
};

// The garage's player-name field.
class OyuncuIsim_Kaydet : public Component {
 public:
  Ref<InputField> nameField;
  Ref<Object> saveButton;
  void OpenSaveButton();
  void UpdateName();
  void Start() override;
};

// A passive name label.
class PlayerName : public Component {
 public:
  Ref<Text> label;
  Ref<Image> image;
  void Check(const std::string& name, Image* picture);
};

// The garage's multiplayer buttons.
class SahneGecme_Yonetici : public Component {
 public:
  Ref<Object> multiplayerPanel;
  Ref<NEW_RAVIK_PhotonManager> newRavikPhotonManager;
  void Multi_Maplar(int level);
  void odaKur_Button();
};

}  // namespace ravik
