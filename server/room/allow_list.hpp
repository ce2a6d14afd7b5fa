// What a client may ask of the server: the networked objects it may create
// and the remote calls it may make, each with the target, buffering and
// argument schema that the server, not the caller, decides.
//
//   const MethodRule* m = FindMethod("SyncLightsRPC");
//   if (m && MatchesSchema(m->schema, args)) ... relay to m->target ...
//
// Schemas are one letter a value, a number repeating the letter before it:
// f float, i int, b bool, s short text, y bytes, v 3-float vector,
// p position on a map, q rotation. "i97b" is 97 ints and a bool. Floats are
// finite and within kMaxFloat, positions within kMapBound, and a rotation
// is a quaternion of about unit length (never all zeros).
#pragma once

#include <string_view>

#include "engine/net/value.hpp"

namespace ravik::server {

enum class Target { All, Others };

// Where a method may be called: on a view of an object that the caller
// owns, or on a view placed in the scene (chairs, the chat).
enum class Place { OwnObject, SceneView };

// Checks beyond the schema, with what the server stamps in.
enum class Rule {
  None,
  Chat,   // actor and nickname stamped; the line cleaned, capped, rate-limited
  Name,   // nickname and actor text stamped
  Chair,  // the actor must be the caller's and the character view the caller's
  Skin,   // at most 1 MiB, a few a minute
  Texts,  // every text cleaned and capped
};

struct MethodRule {
  std::string_view name;
  Target target;
  bool buffered;
  std::string_view schema;
  Place place;
  Rule rule;
  // Buffered calls of one group on one view by one sender replace each other,
  // so the buffer keeps only what a late joiner needs.
  std::string_view group;
};

enum class ObjectKind { Car, Trailer, Other };

struct ResourceRule {
  std::string_view prefix;  // resource paths start with it
  ObjectKind kind;
  int maxViews;             // views of one object
  int maxPerPlayer;         // live objects of this kind per player
  std::string_view stream;  // schema of the first view's state stream; empty: none
};

// A stream on any further view of an object: position, rotation, velocity.
constexpr std::string_view kExtraViewStream = "pqv";
// The maps lie within 500 m of their origin; nothing a player drives or
// places is further than this on any axis.
constexpr float kMapBound = 2000;
// No speed, colour, suspension value or input the game sends comes near this.
constexpr float kMaxFloat = 1e5f;
constexpr size_t kMaxShortText = 64;  // characters of an "s" value

const MethodRule* FindMethod(std::string_view name);
// Null when the path is not on the list or not a clean path.
const ResourceRule* FindResource(std::string_view path);
bool MatchesSchema(std::string_view schema, const net::Args& args);

}  // namespace ravik::server
