/*
 * Shows the outcome of a save file repair when the store reports one, then acknowledges it so the
 * message is not repeated.
 */
#include "game/flow/save_notice.hpp"

#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/store/prefs.hpp"
#include "engine/ui/graphic.hpp"

namespace ravik {

// The order of the tests matters: nothing kept outranks the rest, and a known loss outranks an
// incomplete read. Kept 40, lost 0 and not complete reaches the last text, which only says that
// some may be missing.
std::string SaveRepairNotice::MessageFor(size_t kept, size_t lost, bool complete) {
  if (kept == 0) return "Kayıt dosyan okunamadı; oyun yeni bir kayıtla başlıyor.\nEski dosya saklandı.";
  if (complete && lost == 0) return "Kayıt dosyan bozulmuştu ve onarıldı.\nHiçbir şey kaybolmadı.";
  if (lost > 0) return Cat("Kayıt dosyan bozulmuştu ve onarıldı.\n", lost, " kayıt kurtarılamadı; gerisi yerinde.");
  return "Kayıt dosyan bozulmuştu ve onarıldı.\nKurtarılabilen her şey yerinde; birkaç kayıt kaybolmuş olabilir.";
}

void SaveRepairNotice::Start() {
  PrefStore* p = PrefStore::Current();
  if (!p || !p->repair().happened) return;
  PrefStore::Repair r = p->repair();
  if (Text* t = message.get()) t->text = MessageFor(r.kept, r.lost, r.complete);
  if (Object* o = panel.get()) o->SetActive(true);
  p->AcknowledgeRepair();  // told once; a later scene or start shows nothing
}

void SaveRepairNotice::Close() {
  if (Object* o = panel.get()) o->SetActive(false);
}

}  // namespace ravik
