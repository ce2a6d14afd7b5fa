// Lets the game host its own region on a thread when nothing answers at
// "local": install this starter once in an app that links the server.
//
//   net::LocalServer::SetStarter(server::LocalServerStarter());
#pragma once

#include "engine/net/local_server.hpp"

namespace ravik::server {

net::LocalServer::Starter LocalServerStarter();

}  // namespace ravik::server
