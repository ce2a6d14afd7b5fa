#include "server/room/allow_list.hpp"

#include <cctype>
#include <cmath>
#include <cstdint>

namespace ravik::server {

namespace {

using enum Target;
using enum Place;

// The calls that the game's cars, chat and chairs make; nothing else is relayed.
constexpr MethodRule kMethods[] = {
    // light state, 10 a second at most in practice
    {"SyncLightsRPC", Others, false, "bbii", OwnObject, Rule::None, ""},
    // the appearance push
    // Every receiver ignores the appearance on the owner's own copy, so the
    // picture (up to 1 MiB) is not echoed back to its sender.
    {"TextureYansit", Others, false, "y", OwnObject, Rule::Skin, ""},
    {"SyncSelectedColorsRGB", All, false, "v", OwnObject, Rule::None, ""},
    {"SyncSelectedColorsSmooth", All, false, "ff", OwnObject, Rule::None, ""},
    {"SyncSelectedColorsRGB_jant", All, false, "v", OwnObject, Rule::None, ""},
    {"SyncSelectedJantBoyaSmooth", All, false, "ff", OwnObject, Rule::None, ""},
    {"SyncSelectedColorsRGB_cam", All, false, "vf", OwnObject, Rule::None, ""},
    {"SyncSelectedHoparColorsRGB", All, false, "v", OwnObject, Rule::None, ""},
    {"SyncSus", All, false, "f8", OwnObject, Rule::None, ""},
    {"SyncSelectedRoofID", All, false, "i97b", OwnObject, Rule::None, ""},
    {"IsimIcin", All, false, "ss", OwnObject, Rule::Name, ""},
    {"YaziYansit", All, false, "ssss", OwnObject, Rule::Texts, ""},
    // actions
    {"UpdatePlayerState", All, true, "i", OwnObject, Rule::None, "state"},
    {"OdadanCiktiInRPC", All, false, "", OwnObject, Rule::None, ""},
    {"oturIcin", All, false, "i", OwnObject, Rule::None, ""},
    {"kalkIcin", All, false, "i", OwnObject, Rule::None, ""},
    {"CayIc", All, false, "b", OwnObject, Rule::None, ""},
    {"RPC_SetHead", All, false, "b", OwnObject, Rule::None, ""},
    {"RPC_SetFog", All, false, "b", OwnObject, Rule::None, ""},
    {"RPC_SetIndicator", Others, false, "i", OwnObject, Rule::None, ""},
    {"RPC_SetAmerican", Others, false, "i", OwnObject, Rule::None, ""},
    {"RPC_SetReverse", Others, false, "b", OwnObject, Rule::None, ""},
    {"RPC_KapiBools", Others, false, "b6", OwnObject, Rule::None, ""},
    {"onSolAnim", Others, false, "b", OwnObject, Rule::None, ""},
    {"onSagAnim", Others, false, "b", OwnObject, Rule::None, ""},
    {"arkaSolAnim", Others, false, "b", OwnObject, Rule::None, ""},
    {"arkaSagAnim", Others, false, "b", OwnObject, Rule::None, ""},
    {"bagajAnim", Others, false, "b", OwnObject, Rule::None, ""},
    {"kaputAnim", Others, false, "b", OwnObject, Rule::None, ""},
    {"Emoji", All, false, "i", OwnObject, Rule::None, ""},
    {"rpc_DanceAnim_1", All, false, "b", OwnObject, Rule::None, ""},
    {"rpc_DanceAnim_2", All, false, "b", OwnObject, Rule::None, ""},
    // the room chat, on the chat's scene view
    {"ReceiveChatMessage", All, false, "iss", SceneView, Rule::Chat, ""},
    // chairs, on each chair's scene view: the last sit or stand of each player stays for late joiners
    {"RPC_Sit", All, true, "ii", SceneView, Rule::Chair, "chair"},
    {"RPC_StandUp", All, true, "ii", SceneView, Rule::Chair, "chair"},
};

// The networked objects: the online cars (their second view is the driver
// on foot), trailers, and the few other objects of the online map.
constexpr ResourceRule kResources[] = {
    {"OnlineCars/", ObjectKind::Car, 2, 2, "f5ib4pqv"},
    {"OnlineTrailers/", ObjectKind::Trailer, 1, 2, "pqv"},
    {"OnlineObjects/", ObjectKind::Other, 1, 4, ""},
};

constexpr size_t kMaxPath = 96;

bool CleanPath(std::string_view p) {
  if (p.empty() || p.size() > kMaxPath || p.front() == '/' || p.find("..") != std::string_view::npos) return false;
  for (char c : p)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '/' && c != '_' && c != '-' && c != '.' && c != ' ')
      return false;
  return true;
}

bool Within(const net::Value& v, size_t n, float bound) {
  if (!v.isFloats(n)) return false;
  for (const net::Value& x : v.asArray())
    if (!std::isfinite(x.asFloat()) || std::fabs(x.asFloat()) > bound) return false;
  return true;
}

bool MatchesOne(char c, const net::Value& v) {
  switch (c) {
    case 'f':
      return v.isNumber() && std::isfinite(v.asFloat()) && std::fabs(v.asFloat()) <= kMaxFloat;
    case 'i':
      return v.isInt() && v.asInt() >= INT32_MIN && v.asInt() <= INT32_MAX;
    case 'b':
    case 's':
    case 'y':
      return net::HasKind(c, v);
    case 'v':
      return Within(v, 3, kMaxFloat);
    case 'p':
      return Within(v, 3, kMapBound);
    case 'q': {
      if (!Within(v, 4, 2)) return false;
      float n = 0;
      for (const net::Value& x : v.asArray()) n += x.asFloat() * x.asFloat();
      return n > 0.5f && n < 1.5f;
    }
  }
  return false;
}

}  // namespace

const MethodRule* FindMethod(std::string_view name) {
  for (const MethodRule& m : kMethods)
    if (m.name == name) return &m;
  return nullptr;
}

const ResourceRule* FindResource(std::string_view path) {
  if (!CleanPath(path)) return nullptr;
  for (const ResourceRule& r : kResources)
    if (path.size() > r.prefix.size() && path.substr(0, r.prefix.size()) == r.prefix) return &r;
  return nullptr;
}

bool MatchesSchema(std::string_view schema, const net::Args& args) {
  size_t at = 0;
  for (size_t i = 0; i < schema.size();) {
    char c = schema[i++];
    size_t count = 0;
    while (i < schema.size() && std::isdigit(static_cast<unsigned char>(schema[i])))
      count = count * 10 + size_t(schema[i++] - '0');
    if (count == 0) count = 1;
    for (size_t k = 0; k < count; ++k, ++at)
      if (at >= args.size() || !MatchesOne(c, args[at])) return false;
  }
  return at == args.size();
}

}  // namespace ravik::server
