/*
 * Builds the mission screens on one canvas and returns a MissionPanels with pointers to the pieces
 * that mission code updates or listens to. The local helpers do the repeated work: one lays out a
 * hidden card, one puts a button along its bottom edge, and one makes a button hide its card.
 * Apart from the bar with the balance, every panel starts inactive, so nothing else appears until
 * other code shows it. No money is paid or counted here; the amounts and limits in the labels are
 * plain text and must be kept in step with the rules they describe.
 */
#include "scenes/missions/mission_panels.hpp"

#include "engine/core/object.hpp"
#include "engine/core/text.hpp"
#include "engine/ui/widgets.hpp"
#include "game/missions/mission_common.hpp"

namespace ravik::missions {

namespace {

constexpr Vec2 kOffer{780, 250};
constexpr Vec2 kChoice{300, 84};
// The cards hang under the top row of the HUD (the switches, the balance and
// the mission buttons end 254 below the top), clear of every one of them.
constexpr float kBelowSpeed = -270;

// Offsets are measured down from the card's top edge: the title takes 18 to 68 and the body 70 to
// 130. On a 250-high card a standard button, 84 high and 22 above the bottom, starts at 144, so
// the text stays 14 clear of it. The card is returned hidden, and callers go on adding children to
// it in that state.
Object* Card(Object* canvas, const std::string& name, Vec2 size, const std::string& title, const std::string& body) {
  Object* p = ui::MakePanel(canvas, name, size);
  ui::Rt(p)->Place({0.5f, 1}, {0.5f, 1}, {0, kBelowSpeed}, size);
  Text* t = ui::MakeText(p, name + "Title", title, 36, Text::HAlign::Center);
  ui::Rt(t)->Place({0.5f, 1}, {0.5f, 1}, {0, -18}, {size.x - 40, 50});
  t->style = FontStyle::Bold;
  // An empty body creates no text object, which leaves the row at -70 free; the taxi and parking
  // finish cards put their balance line there.
  if (!body.empty()) {
    Text* b = ui::MakeText(p, name + "Text", body, 28, Text::HAlign::Center);
    ui::Rt(b)->Place({0.5f, 1}, {0.5f, 1}, {0, -70}, {size.x - 40, 60});
    b->color = theme::kMutedText;
  }
  p->SetActive(false);
  return p;
}

// Two choices along the bottom of a card, or one in the middle.
Button* Choice(Object* card, const std::string& name, const std::string& label, float x, Vec2 size = kChoice) {
  // `x` is the button's offset from the card's centre line. With the default width of 300, -170
  // and 170 cover -320 to -20 and 20 to 320, leaving a gap of 40.
  Button* b = ui::MakeButton(card, name, label, size);
  ui::Rt(b)->Place({0.5f, 0}, {0.5f, 0}, {x, 22}, size);
  return b;
}

// A button that puts its card away (bound before any job binds it, so it runs first).
void Closes(Button* b, Object* card) {
  // The handler runs long after this function has returned, so it captures its own Ref by value.
  Ref<Object> c = card;
  b->onClick.Connect(b, [c] { SetShown(c, false); });
}

}  // namespace

MissionPanels BuildMissionPanels(World& w) {
  MissionPanels p;
  p.canvas = ui::MakeCanvas(w, "MissionHud", 1);

  // The balance and the mission buttons share one bar, which the HUD's clean
  // view hides as a whole (the full map moves the pieces aside on its own).
  p.bar = ui::MakeObject(p.canvas, "MissionBar", {10, 10});
  // The bar has to fill the canvas, because its children are placed against its edges; at its
  // initial 10 by 10 they would gather round that small box.
  ui::Rt(p.bar)->Stretch();
  // The balance, under the speed readout (the dashboard's switches sit beside it).
  Object* purse = ui::MakePanel(p.bar, "MoneyPanel", {250, 70});
  // 184 down plus a height of 70 gives the 254 that the cards' own offset of 270 has to clear.
  ui::Rt(purse)->Place({0.5f, 1}, {0.5f, 1}, {0, -184}, {250, 70});
  Text* coin = ui::MakeIcon(purse, "MoneyIcon", "monetization_on", 40);
  ui::Rt(coin)->Place({0, 0.5f}, {0, 0.5f}, {14, 0}, {48, 48});
  coin->color = theme::kAccent;
  p.money = ui::MakeText(purse, "MoneyText", "", 34, Text::HAlign::Right);
  // The icon ends at 14 + 48 = 62 and this text starts at 250 - 18 - 170 = 62, so widening either
  // one makes them overlap.
  ui::Rt(p.money)->Place({1, 0.5f}, {1, 0.5f}, {-18, 0}, {170, 56});

  p.taxiOffer =
      Card(p.canvas, "TaxiOffer", kOffer, "Taksi müşterisi", "Müşteriyi gideceği yere götür: işaretçiyi izle.");
  // Neither answer is wired to hide the offer here, unlike the finish cards' buttons; the code
  // that handles the click has to do it. The same holds for the cargo offer.
  p.taxiAccept = Choice(p.taxiOffer, "TaxiAccept", "Kabul", -170);
  p.taxiReject = Choice(p.taxiOffer, "TaxiReject", "Reddet", 170);
  p.taxiAccept->keys = {"e"};

  p.taxiFinish = Card(p.canvas, "TaxiFinish", kOffer, "Müşteri yerine ulaştı", "");
  p.taxiBalance = ui::MakeText(p.taxiFinish, "TaxiBalance", "", 28, Text::HAlign::Center);
  ui::Rt(p.taxiBalance)->Place({0.5f, 1}, {0.5f, 1}, {0, -70}, {700, 50});
  p.taxiBalance->color = theme::kMutedText;
  p.taxiPay = Choice(p.taxiFinish, "TaxiPay", "Ücreti al: 200", -180, {330, 84});
  // Wider buttons need a wider offset: 330 at -180 and 180 leaves a gap of 30 between them.
  p.taxiDouble = Choice(p.taxiFinish, "TaxiDouble", "Reklamla 1000", 180, {330, 84});
  p.taxiPay->keys = {"e"};
  Closes(p.taxiPay, p.taxiFinish);
  Closes(p.taxiDouble, p.taxiFinish);

  p.cargoOffer = Card(p.canvas, "CargoOffer", kOffer, "Kargo yükü", "Yükü haritanın öbür köşesine götür.");
  p.cargoAccept = Choice(p.cargoOffer, "CargoAccept", "Kabul", -170);
  p.cargoReject = Choice(p.cargoOffer, "CargoReject", "Reddet", 170);
  p.cargoAccept->keys = {"e"};
  p.cargoFinish = Card(p.canvas, "CargoFinish", kOffer, "Kargo yerine ulaştı", "");
  p.cargoDeliver = Choice(p.cargoFinish, "CargoDeliver", "Teslim et: 1000", 0, {360, 84});
  p.cargoDeliver->keys = {"e"};
  Closes(p.cargoDeliver, p.cargoFinish);

  // Parking: big digits in the middle, then the reward.
  p.parkCountdown = ui::MakePanel(p.canvas, "ParkCountdown", {220, 220});
  ui::Rt(p.parkCountdown)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {220, 220});
  // Half of the 220 side, which turns the square panel into a circle; change both together.
  p.parkCountdown->GetComponent<Image>()->cornerRadius = 110;
  p.parkDigits = ui::MakeText(p.parkCountdown, "ParkCountdownText", "3", 130, Text::HAlign::Center);
  ui::Rt(p.parkDigits)->Stretch();
  p.parkDigits->style = FontStyle::Bold;
  p.parkDigits->color = theme::kAccent;
  p.parkCountdown->SetActive(false);
  p.parkDone = Card(p.canvas, "ParkDone", kOffer, "Park görevi tamam!", "");
  p.parkBalance = ui::MakeText(p.parkDone, "ParkBalance", "", 28, Text::HAlign::Center);
  ui::Rt(p.parkBalance)->Place({0.5f, 1}, {0.5f, 1}, {0, -70}, {700, 50});
  p.parkBalance->color = theme::kMutedText;
  p.parkReward = Choice(p.parkDone, "ParkReward", "Ödülü al: 300", 0, {360, 84});
  p.parkReward->keys = {"e"};
  Closes(p.parkReward, p.parkDone);

  p.speedWon = Card(p.canvas, "SpeedWon", {700, 260}, "Kazandın!", "Hız kapısını 150 km/s üstünde geçtin.");
  p.speedLost = Card(p.canvas, "SpeedLost", {700, 260}, "Kaybettin", "Kapıdan 150 km/s üstünde geçmelisin.");
  for (Object* card : {p.speedWon, p.speedLost}) {
    // These buttons are not kept in MissionPanels, so closing the card is all that is wired to
    // them here. Their names come from the card, for example "SpeedWonOk".
    Button* ok = Choice(card, card->name + "Ok", "Tamam", 0, {240, 80});
    Closes(ok, card);
  }

  p.giftNotice = ui::MakePanel(p.canvas, "GiftNotice", {560, 100});
  ui::Rt(p.giftNotice)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {560, 100});
  p.giftText = ui::MakeText(p.giftNotice, "GiftNoticeText", "", 40, Text::HAlign::Center);
  ui::Rt(p.giftText)->Stretch();
  p.giftText->color = theme::kAccent;
  p.giftText->style = FontStyle::Bold;
  p.giftNotice->SetActive(false);

  // The contract: status, signature, the wait to the next salary.
  p.contract = Card(p.canvas, "ContractPanel", {780, 380}, "Taksi şoförlüğü sözleşmesi",
                    "Her 3 dakikada 750 maaş. İstediğin an iptal et.");
  p.contractStatus = ui::MakeText(p.contract, "ContractStatus", "ONAYSIZ", 34);
  ui::Rt(p.contractStatus)->Place({0, 1}, {0, 1}, {40, -140}, {300, 50});
  p.contractStatus->style = FontStyle::Bold;
  Text* sig = ui::MakeText(p.contract, "ContractSignature", "İmza: Şoför", 30, Text::HAlign::Right);
  ui::Rt(sig)->Place({1, 1}, {1, 1}, {-40, -140}, {360, 50});
  sig->color = theme::kAccent;
  p.signature = &sig->object();
  // Hidden to match the unsigned status text above; status, signature and the sign and cancel
  // buttons describe one state and have to change together.
  p.signature->SetActive(false);
  // The starting text is the full wait in seconds: 3 minutes is 180. It begins at x 290, exactly
  // where its label ends (40 + 250).
  p.contractLeft = ui::MakeText(p.contract, "ContractLeft", "180", 30);
  ui::Rt(p.contractLeft)->Place({0, 1}, {0, 1}, {290, -200}, {200, 44});
  Text* leftLabel = ui::MakeText(p.contract, "ContractLeftLabel", "Maaşa kalan (sn):", 30);
  ui::Rt(leftLabel)->Place({0, 1}, {0, 1}, {40, -200}, {250, 44});
  leftLabel->wrap = false;
  leftLabel->color = theme::kMutedText;
  p.contractSign = Choice(p.contract, "ContractSign", "İmzala", -200, {260, 84});
  // Sits on the very same spot as the sign button, so only one of the two may be active at a time;
  // the contract starts unsigned, so this one is hidden.
  p.contractCancel = Choice(p.contract, "ContractCancel", "İptal et", -200, {260, 84});
  p.contractCancel->object().SetActive(false);
  p.contractClose = Choice(p.contract, "ContractClose", "Kapat", 200, {260, 84});
  Closes(p.contractClose, p.contract);
  p.salaryNotice = ui::MakePanel(p.canvas, "SalaryNotice", {560, 100});
  ui::Rt(p.salaryNotice)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {560, 100});
  Text* paid = ui::MakeText(p.salaryNotice, "SalaryNoticeText", "Maaşın yattı: 750", 38, Text::HAlign::Center);
  ui::Rt(paid)->Stretch();
  paid->color = theme::kAccent;
  p.salaryNotice->SetActive(false);
  return p;
}

}  // namespace ravik::missions
