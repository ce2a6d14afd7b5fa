// The car controller's settings asset, read from the content file where it
// lies as "settings/Zelto_Settings.json" (the cabin's clips by sound name),
// over the built-in driving behaviours.
//
//   auto settings = LoadCarSettings(content);
//   Zelto_Settings::SetResourceLoader([settings](std::string_view) { return settings; });
#pragma once

#include <memory>

namespace ravik {

class ContentFile;
class Zelto_Settings;

// Null when the content has no such asset or it does not read as one (logged).
std::shared_ptr<Zelto_Settings> LoadCarSettings(ContentFile* content);
// Hands the asset to the controller's settings and its clips to the sounds.
void InstallCarSettings(ContentFile* content, bool mobileControls);

}  // namespace ravik
