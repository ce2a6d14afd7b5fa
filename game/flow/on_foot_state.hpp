// The player's two states that the scene, the hubs and the room share:
// in the car or on foot, and standing or seated.
#pragma once

namespace ravik {

enum class player_Durum { arabada = 0, disarida = 1 };  // in the car, on foot
enum class oturEnum { ayakta = 0, oturdu = 1 };        // standing, seated

}  // namespace ravik
