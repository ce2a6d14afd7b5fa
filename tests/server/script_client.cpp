// A scripted room client for the tests: one player in a process of its own.
//
//   room_script HOST PORT KEY NICK
//
// Reads commands on standard input, one a line, and prints what reaches the
// player on standard output, one event a line, flushed at once:
//   lobby NAME | create NAME LIMIT | join NAME | car | stream N | call METHOD | chat AS_ACTOR AS_NICK TEXT...
//   leave | quit
// Events: connected | lobby NAME | list NAME COUNT LIMIT MAP removed? | joined ACTOR MASTER | entered ACTOR NICK
//   left ACTOR | object VIEW OWNER mine? | destroyed VIEW | stream SENDER THROTTLE | call SENDER METHOD ARGS...
//   leftroom REASON | failed REASON
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "engine/net/client.hpp"

using namespace ravik;
using namespace ravik::net;

namespace {

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

std::string Text(const Value& v) {
  if (v.isInt()) return std::to_string(v.asInt());
  if (v.isBool()) return v.asBool() ? "true" : "false";
  if (v.isFloat()) return std::to_string(v.asFloat());
  return v.asString();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  Client c;
  int myCar = 0;
  c.OnConnectedToMaster.Connect([] { Say("connected"); });
  c.OnJoinedLobby.Connect([](const std::string& l) { Say("lobby " + l); });
  c.OnRoomListUpdate.Connect([](const std::vector<RoomInfo>& rooms) {
    for (const RoomInfo& r : rooms) {
      const Value* map = Find(r.customProperties, "_map_ID");
      bool leaks = Find(r.customProperties, "password") != nullptr;
      Say("list " + r.name + " " + std::to_string(r.playerCount) + " " + std::to_string(r.maxPlayers) + " " +
          (map ? Text(*map) : "-") + (r.removedFromList ? " removed" : "") + (leaks ? " LEAK" : ""));
    }
  });
  c.OnJoinedRoom.Connect(
      [&] { Say("joined " + std::to_string(c.localActor()) + " " + std::to_string(c.masterActor())); });
  c.OnPlayerEntered.Connect(
      [](const Player& p) { Say("entered " + std::to_string(p.actorNumber) + " " + p.nickName); });
  c.OnPlayerLeft.Connect([](const Player& p) { Say("left " + std::to_string(p.actorNumber)); });
  c.OnInstantiate.Connect([&](const NetObject& o) {
    if (o.isMine) myCar = o.viewId;
    Say("object " + std::to_string(o.viewId) + " " + std::to_string(o.ownerActor) + (o.isMine ? " mine" : ""));
  });
  c.OnDestroy.Connect([](int v, int) { Say("destroyed " + std::to_string(v)); });
  c.OnStream.Connect([](int sender, int, const Args& a) {
    Say("stream " + std::to_string(sender) + " " + Text(a.empty() ? Value() : a[0]));
  });
  c.OnRpc.Connect([](const RpcCall& k) {
    std::string line = "call " + std::to_string(k.senderActor) + " " + k.method;
    for (const Value& v : k.args) line += " " + Text(v);
    Say(line);
  });
  c.OnLeftRoom.Connect([](Reason r) { Say("leftroom " + std::string(ReasonText(r))); });
  auto failed = [](Reason r) { Say("failed " + std::string(ReasonText(r))); };
  c.OnCreateRoomFailed.Connect(failed);
  c.OnJoinRoomFailed.Connect(failed);

  c.Connect({"test", argv[1], uint16_t(std::atoi(argv[2])), argv[3]}, argv[4], std::string(argv[4]) + "-id");
  std::string pending;
  for (;;) {
    c.Poll();
    c.Flush();
    pollfd in{0, POLLIN, 0};
    if (::poll(&in, 1, 5) <= 0) continue;
    char buf[512];
    ssize_t n = ::read(0, buf, sizeof buf);
    if (n <= 0) return 0;
    pending.append(buf, size_t(n));
    size_t nl;
    while ((nl = pending.find('\n')) != std::string::npos) {
      std::istringstream line(pending.substr(0, nl));
      pending.erase(0, nl + 1);
      std::string cmd, a, b;
      line >> cmd;
      if (cmd == "quit") return 0;
      if (cmd == "lobby" && line >> a)
        c.JoinLobby(a);
      else if (cmd == "create" && line >> a >> b)
        c.CreateRoom(a, {.maxPlayers = std::atoi(b.c_str()), .customProperties = {{"_map_ID", 2}, {"password", "x"}}});
      else if (cmd == "join" && line >> a)
        c.JoinRoom(a);
      else if (cmd == "car")
        c.Instantiate("OnlineCars/Sahin", {0, 0, 0}, {1, 0, 0, 0}, 2);
      else if (cmd == "stream" && line >> a)
        for (int i = 0; i < std::atoi(a.c_str()); ++i)
          c.SendStream(myCar, {0.75f, 0.f, 0.f, 0.f, 0.f, 2, false, false, true, false, Value::Vec3({1, 2, 3}),
                               Value::Quat({1, 0, 0, 0}), Value::Vec3({0, 0, 0})});
      else if (cmd == "call" && line >> a) {
        if (a == "SyncLightsRPC")
          c.RPC(myCar, a, {true, false, 1, 0});
        else
          c.RPC(myCar, a, {true});
      } else if (cmd == "chat" && line >> a >> b) {
        std::string text;
        std::getline(line, text);
        c.RPC(5, "ReceiveChatMessage", {std::atoi(a.c_str()), b, text.empty() ? text : text.substr(1)});
      } else if (cmd == "leave")
        c.LeaveRoom();
    }
  }
}
