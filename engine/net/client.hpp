// The room client: what the game's online components call.
//
//   net::Client client;
//   client.Connect({"local", "127.0.0.1", net::kDefaultPort, ""}, "MİSAFİR", userId);
//   world.AddSystem(Phase::Network, [&] { client.Poll(); });
//   world.AddSystem(Phase::EndOfFrame, [&] { client.Flush(); });
//   client.OnConnectedToMaster.Connect([&] { client.JoinLobby("NormalLobby"); });
//   client.OnRoomListUpdate.Connect([&](const std::vector<RoomInfo>& changed) { ... });
//   client.CreateRoom("test", {.maxPlayers = 8, .customProperties = {{"_map_ID", 0}}});
//   client.OnJoinedRoom.Connect([&] { ... });
//   client.Instantiate("OnlineCars/Sahin", pos, rot);          // OnInstantiate tells everyone
//   client.RPC(viewId, "SyncLightsRPC", {true, false, 0, 0});   // OnRpc on the receivers
//   client.OnSerialize.Connect([&] { client.SendStream(viewId, values); });  // 10 a second
//
// Everything arrives inside Poll(), so on the thread that calls it (the
// game's main thread, in the Network phase). The server decides each
// method's target, buffering and argument schema; what it refuses never
// arrives anywhere. A NetObject, RpcCall or Args passed to a subscriber is
// valid only during that call.
//
// When Connect names the region "local" and nothing answers there, the
// client starts the server inside this process on loopback (see
// local_server.hpp) and connects to it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/net/host.hpp"
#include "engine/net/value.hpp"
#include "engine/net/wire.hpp"

namespace ravik::net {

struct Region {
  std::string code;  // "local" is hosted by the game itself when absent
  std::string host;
  uint16_t port = kDefaultPort;
  std::string publicKey;  // hex; the key that passwords are sealed to
  // The further processes of a region of several, as "host:port" and hex
  // key. A redirect names only where to go; the key to seal a password to
  // there comes from here (or, on loopback, from that process itself).
  std::vector<std::pair<std::string, std::string>> processKeys;
};

struct Player {
  int actorNumber = 0;
  std::string nickName;
};

// One room of the lobby's list; only the lobby-visible properties.
struct RoomInfo {
  std::string name;
  int playerCount = 0;
  int maxPlayers = 0;
  bool isOpen = true;
  bool isVisible = true;
  bool removedFromList = false;
  Properties customProperties;
};

struct RoomOptions {
  int maxPlayers = 8;
  bool isOpen = true;
  bool isVisible = true;
  Properties customProperties;  // fixed at creation
  std::string lobby = "NormalLobby";
  std::string password;  // empty: none; travels sealed to the server's key
};

struct CurrentRoom {
  std::string name;
  int maxPlayers = 0;
  Properties customProperties;  // never holds the password
};

struct NetObject {
  int viewId = 0;  // first of its views
  int viewCount = 1;
  int ownerActor = 0;
  std::string resourcePath;
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  bool isMine = false;
};

struct RpcCall {
  int senderActor = 0;  // stamped by the server
  int viewId = 0;
  std::string method;
  Args args;
};

class LocalServer;

class Client {
 public:
  enum class State { Disconnected, Connecting, Connected, Joining, InRoom };
  static constexpr double kSerializeInterval = 0.1;  // 10 state messages a second

  Client();
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // Nothing happens until Poll. Ignored while connected or connecting.
  void Connect(const Region& region, std::string nickName, std::string userId);
  void Disconnect();
  void Poll();
  // Sends what this frame queued now rather than at the next Poll.
  void Flush();
  // Where a self-hosted server keeps its key pair.
  void SetLocalServerFolder(std::string dir) { localFolder_ = std::move(dir); }
  // The local address to send from (tests on loopback use 127.0.0.x to play
  // players on other machines); before Connect.
  void SetLocalAddress(std::string host) { localAddress_ = std::move(host); }

  void JoinLobby(const std::string& lobby);
  void LeaveLobby();
  void CreateRoom(const std::string& name, const RoomOptions& options);
  void JoinRoom(const std::string& name, const std::string& password = {});
  void JoinRandomRoom();  // in the current lobby, rooms without a password
  void LeaveRoom();
  void Kick(int actorNumber);  // the master only; the server checks

  void Instantiate(const std::string& resourcePath, Vec3 position, Quat rotation, int viewCount = 1);
  void Destroy(int viewId);
  void RPC(int viewId, const std::string& method, Args args);
  void SendStream(int viewId, Args values);

  State state() const { return state_; }
  bool IsConnected() const { return state_ != State::Disconnected && state_ != State::Connecting; }
  bool InLobby() const { return inLobby_; }
  bool InRoom() const { return state_ == State::InRoom; }
  bool IsMasterClient() const { return InRoom() && masterActor_ == localActor_; }
  int localActor() const { return localActor_; }
  int masterActor() const { return masterActor_; }
  const std::string& nickName() const { return nick_; }
  const std::string& lobby() const { return lobby_; }
  const std::vector<Player>& players() const { return players_; }  // by actor number
  const Player* FindPlayer(int actorNumber) const;
  const CurrentRoom& room() const { return room_; }
  // The room's live networked objects, in the order they were made; and the
  // object that a view id belongs to (null for scene views and unknown ids).
  const std::vector<NetObject>& objects() const { return objects_; }
  const NetObject* FindView(int viewId) const;
  bool IsMine(int viewId) const {
    const NetObject* o = FindView(viewId);
    return o && o->isMine;
  }
  int countOfPlayers() const { return regionPlayers_; }
  const Region& region() const { return region_; }
  bool hostsLocalServer() const { return localServer_ != nullptr; }

  Event<> OnConnectedToMaster;
  Event<Reason> OnDisconnected;
  Event<const std::string&> OnJoinedLobby;
  Event<> OnLeftLobby;
  // The rooms that changed. The first update after joining a lobby holds
  // every room (the server sends it in pages; this fires once they are all in).
  Event<const std::vector<RoomInfo>&> OnRoomListUpdate;
  Event<> OnCreatedRoom;
  Event<Reason> OnCreateRoomFailed;
  Event<> OnJoinedRoom;
  Event<Reason> OnJoinRoomFailed;
  Event<Reason> OnJoinRandomFailed;
  Event<int> OnLoadScene;    // build index, right after OnJoinedRoom
  Event<> OnRoomCaughtUp;    // every object and buffered call of the room has arrived
  Event<Reason> OnLeftRoom;  // Left or Kicked
  Event<const Player&> OnPlayerEntered;
  Event<const Player&> OnPlayerLeft;
  Event<const Player&> OnMasterClientSwitched;
  Event<const NetObject&> OnInstantiate;
  Event<int, int> OnDestroy;  // first view id, view count
  Event<const RpcCall&> OnRpc;
  Event<int, int, const Args&> OnStream;  // sender, view id, values
  Event<> OnSerialize;                    // while in a room, every kSerializeInterval

 private:
  struct Impl;
  void Handle(const Message& m);
  void SendReliable(Msg type, Args fields);
  void StartConnect(const std::string& host, uint16_t port);
  void Drop(Reason why);
  void ResetRoom();
  std::vector<uint8_t> Seal(const std::string& password) const;
  void OnRoomListPage(const Args& f);
  bool KeyForProcess(const std::string& host, uint16_t port);

  std::unique_ptr<Impl> impl_;
  std::unique_ptr<LocalServer> localServer_;
  std::string localFolder_, localAddress_;
  Region region_;
  std::string nick_, userId_;
  State state_ = State::Disconnected;
  bool inLobby_ = false;
  std::string lobby_;
  int localActor_ = 0, masterActor_ = 0;
  std::vector<Player> players_;
  std::vector<NetObject> objects_;
  CurrentRoom room_;
  int regionPlayers_ = 0;
  std::vector<uint8_t> serverKey_;
  std::vector<uint8_t> challenge_;  // this connection's, from Welcome
  std::string connectedHost_;       // where the current connection goes
  // The rooms the lobby last listed, so a fresh whole listing can report
  // the ones that went; and a whole listing still arriving in pages.
  std::vector<std::string> listedNames_;
  std::vector<RoomInfo> listing_;
  bool listingWhole_ = false;
  bool triedLocal_ = false;
  // A join in flight, kept so a redirect to the process holding the room can repeat it.
  struct PendingJoin {
    bool active = false, random = false;
    std::string name, password;
  } pending_;
  double connectStarted_ = 0, nextSerialize_ = 0;
};

}  // namespace ravik::net
