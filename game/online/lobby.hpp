// NEW_RAVIK_PhotonManager: the one lobby and room manager. It lives across
// scene loads with the lobby's screens, connects to a region, joins the
// normal or the race lobby, keeps the lobby's rooms in two caches and draws
// the filtered list five rows a page, creates and joins rooms, and once in
// a room loads the online map on every client, keeps the player list, kicks
// for the master and pushes the local car's look whenever a player arrives.
// It also makes the room's networked objects through the scene's factory
// and routes their calls and streams (photon_view.hpp).
//
//   auto* lobby = obj->AddComponent<NEW_RAVIK_PhotonManager>();
//   lobby->client = &host.net(); lobby->serverList = host.regions();
//   lobby->selectType(true); lobby->Connect();
//
// The scene sets the interface objects; a missing one is skipped.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/statics.hpp"
#include "engine/net/client.hpp"
#include "game/flow/driving_scene.hpp"

namespace ravik {

class Text;
class Image;
class InputField;
class Toggle;
class ScrollView;
class Transform;
class NEW_RAVIK_PhotonManager;

// One row of the room list.
class NEW_RAVIK_PhotonUIRoom : public Component {
 public:
  static constexpr float kFullWarning = 3;  // s the room-full warning shows

  std::string roomName;
  std::string playersText;  // "n / max" as drawn
  int mapIndex = -1;
  bool isSifreli = false;  // the room wants a password
  net::RoomInfo info;
  Ref<Text> nameText, playersLabel, mapLabel, mapIcon, lockIcon;
  Ref<NEW_RAVIK_PhotonManager> manager;

  // Fills the row: name, players, lock and map.
  void Check(const std::string& name, const std::string& players, bool locked, int map);
  void JoinRoom();
  void SifreOnayla(const std::string& password);
  void JoinMap(const std::string& password = {});
  void closeList();

 private:
  Routine RoomFull();
};

class NEW_RAVIK_PhotonManager : public Component, public DrivingRoom {
 public:
  static inline Ref<NEW_RAVIK_PhotonManager> Instance;

  static constexpr int kRoomsPerPage = 5;
  static constexpr int kMaxPlayers = 12;
  static constexpr float kRefreshRate = 3, kRefreshFirst = 1;  // s
  static constexpr float kServerSwitchDelay = 1;               // s after start
  static constexpr float kConnectingIndicator = 2;             // s
  static constexpr float kRedrawGap = 1;                       // s between list redraws
  static constexpr float kNameWarning = 4;                     // s
  static constexpr float kArrivalDelay = 4;                    // s before the local car's look is pushed
  static constexpr float kRaceWait = 30;                       // s a race waits for its second player
  static constexpr int kOnlineMapScene = 2;                    // build index of the online map

  net::Client* client = nullptr;        // the host's room client
  std::vector<net::Region> serverList;  // the regions, from settings
  int currentServerIndex = 0;
  bool normal = false, race = false;  // the lobby type chosen
  std::map<std::string, net::RoomInfo> cachedNormal, cachedRace;
  std::vector<net::RoomInfo> filtered;
  int currentPage = 0;
  bool roomListLocked = false;
  std::vector<net::Player> playersInRoom;
  int maxPlayer = 8;
  int mapChoice = 0;
  std::string userId;  // what the server bans a kicked player by

  // Interface (scene data).
  Ref<Text> serverText, playerCountText, regionCountText, gameplaySceneName, maxPlayerText, reasonText, connectionText;
  Ref<InputField> searchField, roomNameField, passwordField, joinPasswordField;
  Ref<Toggle> passwordToggle;
  Ref<ScrollView> roomList;
  Ref<Object> browsePanel, background, connectingIndicator, roomName_Uyari, odaDoluUyari, passwordPanel, lobbyRoot,
      persistentNetworkObject;
  std::vector<Ref<Image>> mapIcons;
  std::function<NEW_RAVIK_PhotonUIRoom*(Transform& content, const net::RoomInfo& room)>
      makeRow;                                             // a row under the list content
  std::function<std::string(int buildIndex)> sceneNameOf;  // for the room's "scene"
  // Made by the online map: builds the object the room service instantiated
  // (nullptr: not one we know). Until it is set, objects and calls wait.
  std::function<Object*(const net::NetObject&)> spawnNetworked;

  // Raised for the scene views (the chat, chairs): calls on views below 1000.
  Event<const net::RpcCall&> OnSceneRpc;
  Event<> OnRoomLeft;

  // Lobby and connection.
  void selectType(bool isNormal);
  void Connect();
  void RefreshOnlinePlayers();
  void ChangeServer();
  void ChangeToSpecificServer(int index);
  std::string CurrentServer() const;
  void ExitLobby();
  void JoinRaceLobby();
  void OnRaceModeSelected();
  bool IsRaceReady() const;

  // Room list.
  void FilterRoomListByName(const std::string& filter, bool resetPage);
  void NextPage();
  void PreviousPage();
  void openUpdate() { roomListLocked = false; }
  void closeList() { roomListLocked = true; }
  const net::RoomInfo* GetRoomInfo(const std::string& name) const;

  // Rooms.
  void ChangeMax_Player(int step);
  void ChangeMap_Index(int index);
  void CreateRoom();
  void KickSelectedPlayer(int index);
  void KickPlayer(const net::Player& p);
  void KickMe(const net::Player& p) { KickPlayer(p); }
  // A row's join, sent to the service: the row's map becomes "_map_ID".
  void JoinByRow(NEW_RAVIK_PhotonUIRoom& row, const std::string& password);
  // The password entry for a locked row, and its confirm control.
  void AskPassword(NEW_RAVIK_PhotonUIRoom& row);
  void ConfirmPassword();
  void RefreshPlayerList();
  // Shows a failed operation's reason for a few seconds.
  void ShowReason(net::Reason r);

  // The room's objects: made now that the online map can build them.
  void SceneReady(std::function<Object*(const net::NetObject&)> factory);
  Object* FindObjectOfView(int viewId) const;
  // The room service's events for objects (public for the tests that play a peer).
  void OnInstantiated(const net::NetObject& o);
  void OnStream(int sender, int view, const net::Args& values);

  // What the online driving scene asks of the room.
  bool ConnectedAndReady() const override { return client && client->InRoom(); }
  int LocalActor() const override { return client ? client->localActor() : 0; }
  void InstantiatePlayerCar(const std::string& resource, Vec3 pos, Quat rot) override;
  void DestroyPlayerCar(Object& car) override;
  void StartFallbackConnection() override;
  std::string RoomName() const override { return client ? client->room().name : std::string(); }
  int PlayerCount() const override { return client ? int(client->players().size()) : 0; }
  bool RoomHasPassword() const override;

  static constexpr int kCarViews = 2;                  // the car and its driver on foot
  static constexpr int kFallbackRoomSize = 4;          // players in a room the fallback makes
  static constexpr float kFallbackRetry = 2;           // s before the fallback connects again
  static constexpr const char* kOnlineScene = "room";  // the online map's scene

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void DrawPage();
  void OnRoomList(const std::vector<net::RoomInfo>& changed);
  void OnJoined();
  void OnLoadScene(int index);
  void OnDestroyed(int firstView, int count);
  void OnRpc(const net::RpcCall& c);
  void Dispatch(const net::RpcCall& c);
  void OnSerialize();
  void Refresh();
  void CountJoin();
  void ArrivalPush();
  Routine Arrival();
  Routine RaceWait();

  std::vector<Connection> subs_;
  double lastRedraw_ = -1e9;
  bool joinAsked_ = false;
  bool fallback_ = false;               // the online map opened without a room: any open room will do
  std::map<int, Ref<Object>> objects_;  // first view id → object
  std::deque<net::RpcCall> waiting_;    // calls that came before the online map
  Ref<NEW_RAVIK_PhotonUIRoom> passwordRow_;
  std::vector<Ref<Object>> rows_;
};

}  // namespace ravik
