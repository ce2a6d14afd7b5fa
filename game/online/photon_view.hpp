// A networked object's identity in the room, and what its components hear.
//
//   auto* view = car->AddComponent<PhotonView>();
//   view->viewId = o.viewId; view->ownerActor = o.ownerActor; view->isMine = o.isMine;
//   view->RPC("SyncLightsRPC", {true, false, 0, 0});     // the server relays it
//
// The lobby manager makes a PhotonView for every object the room service
// instantiates and routes each call and stream to the components of that
// object that are PhotonObservers. A stream reaches a copy only from the
// view's owner, and only the observers of the view it came on (a car's
// first view is the car, its second the driver); calls carry the sender the
// server stamped. Out of a room a
// car has no view: it is not owned locally and sends nothing.
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/net/value.hpp"
#include "game/flow/car_hub.hpp"

namespace ravik {

namespace net {
class Client;
struct RpcCall;
}  // namespace net

class PhotonObserver {
 public:
  virtual ~PhotonObserver() = default;
  // A call on one of the object's views; true when this component took it.
  virtual bool OnPhotonRpc(const net::RpcCall&) { return false; }
  // The owner's stream values, on every other copy.
  virtual void OnPhotonStreamRead(const net::Args&) {}
  // On the owner, every serialisation tick: the values to stream, false for none.
  virtual bool OnPhotonStreamWrite(net::Args&) { return false; }
  // Which of the object's views this component streams on (0: the first).
  virtual int StreamViewOffset() const { return 0; }
};

class PhotonView : public Component, public CarOnlinePart {
 public:
  Kind OnlineKind() const override { return Kind::View; }
  bool InRoomNow() const override;
  bool OwnedHere() const override { return isMine; }
  int viewId = 0;  // the first of the object's views
  int viewCount = 1;
  int ownerActor = 0;
  bool isMine = false;
  std::string resourcePath;

  // A named call on the first view; nothing out of a room.
  void RPC(const std::string& method, net::Args args) const;
};

// The room client of the lobby manager, or nullptr before there is one.
net::Client* RoomClient();
bool InRoom();
// The view on an object, or nullptr for an object the room did not make.
PhotonView* ViewOf(const Object& o);
// Owned locally: made by this client through the room service.
bool OwnedLocally(const Object& o);

}  // namespace ravik
