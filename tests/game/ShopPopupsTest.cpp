// The shop, the market and the special offers in the running lobby, with the shipped rows: what each
// cell and popup shows, what a purchase grants and counts, and which goods go through an advert or
// through the store.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AdsManager.h"
#include "app/Clock.h"
#include "app/PurchaseManager.h"
#include "engine/render/Sprite.h"
#include "engine/services/RewardedAds.h"
#include "engine/services/SimulatedRewardedAds.h"
#include "engine/services/Store.h"
#include "engine/ui/Canvas.h"
#include "framework/Util.h"
#include "popups/BaseItemListPopup.h"
#include "popups/EnergyPurchasePopup.h"
#include "popups/MarketListPopup.h"
#include "popups/MarketPurchasePopup.h"
#include "popups/PackagePopup.h"
#include "popups/PopoverManager.h"
#include "popups/PopupManager.h"
#include "popups/PrivilegePopup.h"
#include "popups/ShopPopup.h"
#include "tables/TableShopData.h"
#include "tests/game/SceneFixture.h"
#include "ui/cells/BaseItemCell.h"
#include "ui/cells/MonthlyCardCell.h"
#include "ui/cells/ProductItemCell.h"
#include "ui/cells/ShopGemCell.h"
#include "ui/screens/TabUI.h"
#include "ui/widgets/ToastUI.h"
#include "userdata/UserDataDefault.h"
#include "userdata/UserDataItem.h"
#include "userdata/UserDataManager.h"
#include "userdata/UserDataShop.h"

namespace {

using Tamborel::Table::ItemData;

// Each test gets its own lobby booted from saves written for it. The helpers read the game's live
// singletons or its canvases anew at each call, so a result shows the state at that moment; run
// frames first when a tap needs time to take effect.
class ShopPopupsTest : public wvtest::SceneFixture {
 protected:
  // The saves are written before Boot so that the game starts as a returning player. A failed wait
  // for the scene is fatal here, and gtest then skips the test body.
  void SetUp() override {
    SceneFixture::SetUp();
    WritePlayerSaves();
    Boot();
    ASSERT_TRUE(RunUntilScene(2));
    RunFrames(2);
  }
  static PopupManager& Popups() { return *PopupManager::Instance(); }
  static UserDataDefault& Profile() {
    return *UserDataManager::Instance()->GetUserData<UserDataDefault>(UserDataType::Default);
  }
  static UserDataShop& Shop() {
    return *UserDataManager::Instance()->GetUserData<UserDataShop>(UserDataType::Shop);
  }
  static int Balance(ResourceType type) { return Profile().GetResource(type)->Value(); }
  // Clearing first makes the balance exactly the amount, whatever the saves held, so tests can sit
  // right on a price.
  static void SetBalance(ResourceType type, int amount) {
    Profile().ClearResource(type);
    Profile().AddResource(type, amount);
  }
  // Uses up stock directly on the product's data, without the popup or its spending. It makes as
  // many purchases as asked: 3 of a stock of 5 leave 2, and 0 change nothing.
  static void SellOut(const std::string& key, int purchases) {
    for (int i = 0; i < purchases; ++i) Shop().GetProductData(key)->Purchase();
  }
  // Searches the popup canvas only; toasts live on the popover canvas and have their own helper
  // below. Pointers should be fetched again after frames in which a popup may have closed.
  template <class View>
  static std::vector<View*> Shown() {
    return Popups().Canvas()->gameObject().GetComponentsInChildren<View>();
  }
  static std::vector<std::string> Toasts() {
    std::vector<std::string> texts;
    for (const ToastUI* toast :
         PopoverManager::Instance()->PopoverCanvas()->gameObject().GetComponentsInChildren<ToastUI>())
      texts.push_back(toast->_toastText->text());
    return texts;
  }
  // Puts a popup up without the tap that would normally open it. The result is null when the model
  // refuses the arguments, so callers assert it before use. The one frame run lets the new view
  // take its first state before a test reads it.
  template <class Model, class ViewModel, class View>
  View* Open(const PopupArgs& args, std::function<void(bool)> onComplete = {}) {
    auto model = std::make_shared<Model>();
    if (model->Create(args) == nullptr) return nullptr;
    View* view = Popups().AddPopup<View>(std::make_shared<ViewModel>(model, std::move(onComplete)));
    RunFrames(1);
    return view;
  }
  MarketListPopupView* OpenMarket() {
    return Open<MarketListPopupModel, MarketListPopupViewModel, MarketListPopupView>({});
  }
  // The market's cell of that Shop row.
  static ProductItemCellView* Cell(const std::string& key) {
    // Cells bound to nothing, or to another kind of view model, fail the cast and are passed over.
    // With no match the result is null.
    for (ProductItemCellView* cell : Shown<ProductItemCellView>()) {
      const auto* viewModel = dynamic_cast<const ProductItemCellViewModel*>(cell->ViewModel());
      if (viewModel != nullptr && viewModel->ShopData().Key() == key) return cell;
    }
    return nullptr;
  }
  // The item passed, two DrawCost, is the first entry that Market0002 grants, so this helper suits
  // that row. The callback receives the popup's answer when it closes.
  MarketPurchasePopupView* OpenPurchase(const std::string& key, std::function<void(bool)> onComplete = {}) {
    return Open<MarketPurchasePopupModel, MarketPurchasePopupViewModel, MarketPurchasePopupView>(
        {ItemData("DrawCost", 2, 0), key}, std::move(onComplete));
  }
  static MarketPurchasePopupViewModel& Purchase(MarketPurchasePopupView& view) {
    return *dynamic_cast<MarketPurchasePopupViewModel*>(view.ViewModel());
  }
  // An advert becomes ready only after some frames, so a test that plays one waits here before its
  // first tap.
  bool AdvertReady() {
    return RunUntil([] { return engine::RewardedAdService::Current().IsReady(AdsManager::kAdUnitId); });
  }
  TabUI& Tab() { return *Find("TabBar")->GetComponent<TabUI>(); }
};

TEST_F(ShopPopupsTest, MarketCellsShowTheFirstGrantedItemTheirPriceAndWhatIsLeft) {
  // Five purchases empty this row's stock, which is why the table below expects it alone to be
  // sold out.
  SellOut("Market0001", 5);
  SellOut("Market0006", 0);
  SetBalance(ResourceType::DrawConvert, 45);
  MarketListPopupView* market = OpenMarket();
  ASSERT_NE(market, nullptr);
  EXPECT_EQ(market->_drawConvertText->text(), "45");
  EXPECT_FALSE(market->_timeText->text().empty());
  // An open market holds one hide request on the tab bar; the shop test below checks that closing
  // a popup gives it back.
  EXPECT_EQ(Tab().HideCount(), 1);

  struct Case {
    const char* key;
    const char* item;  // the first entry the row grants
    int count;
    const char* price;
    bool soldOut;
  };
  // The rows cover the kinds of price: an amount of DrawConvert behind its sprite tag, an advert,
  // free, and real money. The sold-out row still shows its price.
  for (const Case& c : std::vector<Case>{{"Market0001", "PromoteCost", 10, "<sprite=4>20", true},
                                         {"Market0002", "DrawCost", 2, "<sprite=4>30", false},
                                         {"Market0003", "Gem", 20, "Watch ad", false},
                                         {"Market0004", "Coin", 300, "Free", false},
                                         {"Market0005", "Gem", 200, "Buy", false}}) {
    SCOPED_TRACE(c.key);
    ProductItemCellView* cell = Cell(c.key);
    ASSERT_NE(cell, nullptr);
    const ItemData shown =
        dynamic_cast<const ProductItemCellViewModel*>(cell->ViewModel())->ItemData().Value();
    EXPECT_EQ(shown.TableItemData->Key(), c.item);
    EXPECT_EQ(shown.Cnt, c.count);
    EXPECT_EQ(cell->_costText->text(), c.price);
    EXPECT_EQ(cell->_disableObj->activeSelf(), c.soldOut);
    // The stock count and the sold-out cover exclude each other. Asking for activeInHierarchy also
    // accepts a count hidden through one of its parents.
    EXPECT_EQ(cell->_cntText->gameObject().activeInHierarchy(), !c.soldOut);
  }
  EXPECT_EQ(Cell("Market0002")->_cntText->text(), "5");

  // Sold out: a toast and no popup. Short of DrawConvert: its toast and no popup; enough: the popup.
  Cell("Market0001")->OnClickCell();
  // 29 is one short of the price of 30 and the later 30 meets it exactly, so the pair fixes the
  // rule as "at least the price".
  SetBalance(ResourceType::DrawConvert, 29);
  Cell("Market0002")->OnClickCell();
  RunFrames(1);
  // The first tap came with 45 held against a price of 20, so only the empty stock can have
  // refused it. The second had stock left, so only the balance can have.
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"Sold out.", "Not enough resources."}));
  EXPECT_TRUE(Shown<MarketPurchasePopupView>().empty());
  SetBalance(ResourceType::DrawConvert, 30);
  Cell("Market0002")->OnClickCell();
  RunFrames(1);
  EXPECT_EQ(Shown<MarketPurchasePopupView>().size(), 1u);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(ShopPopupsTest, TheQuantityStaysWithinOneAndTheMaximumAndPricesTheWhole) {
  struct Case {
    int held;
    int bought;  // purchases already made of the 5
    int max;
  };
  // The maximum is the smaller of what the balance pays for at 30 each and what is left of 5. 100
  // held pays for 3; with 3 already bought only 2 are left; 59 pays for 1, the remainder being
  // dropped; 300 would pay for 10 but stock stops it at 5.
  for (const Case& c : std::vector<Case>{{100, 0, 3}, {100, 3, 2}, {59, 0, 1}, {300, 0, 5}}) {
    SCOPED_TRACE(std::to_string(c.held) + " held, " + std::to_string(c.bought) + " bought");
    // The cases share one product, so its stock is refilled each time. Otherwise the 3 purchases
    // of the second case would still count in the fourth, which expects all 5.
    Shop().GetProductData("Market0002")->Reset(5);
    SellOut("Market0002", c.bought);
    SetBalance(ResourceType::DrawConvert, c.held);
    MarketPurchasePopupView* view = OpenPurchase("Market0002");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Purchase(*view).MaxPurchaseCount(), c.max);
    // The cell inside this popup shows the maximum, not the stock: in the first case it reads 3
    // although 5 are left.
    EXPECT_EQ(view->_productItemCellView->_cntText->text(), std::to_string(c.max));
    EXPECT_FLOAT_EQ(view->_quantitySlider->maxValue(), static_cast<float>(c.max));
    // Closing and running a frame clears the popup away before the next case opens its own.
    Purchase(*view).Close(false);
    RunFrames(1);
  }

  // The last case left 300 held, so stock and balance are set again to give a maximum of 3.
  Shop().GetProductData("Market0002")->Reset(5);
  SetBalance(ResourceType::DrawConvert, 100);
  MarketPurchasePopupView* view = OpenPurchase("Market0002");
  ASSERT_NE(view, nullptr);
  auto& quantity = Purchase(*view).Quantity;
  EXPECT_EQ(view->_nameText->text(), "Draw Ticket");
  // The held amount stands before the slash and the price of the whole quantity after it. At
  // quantity 1 that is 30, and at 3 it becomes 90 while the held amount stays the same.
  EXPECT_EQ(view->_costText->text(), "<sprite=4><size=80%><color=#4CFF3F>100</color>/30</size>");
  // A step past either end stops at that end: 1 + 10 gives 3, and later 3 - 10 gives 1.
  view->OnClickAdd(10);
  EXPECT_EQ(quantity.Value(), 3);
  EXPECT_EQ(view->_costText->text(), "<sprite=4><size=80%><color=#4CFF3F>100</color>/90</size>");
  EXPECT_EQ(view->_quantityText->text(), "3");
  EXPECT_FLOAT_EQ(view->_quantitySlider->value(), 3);
  view->OnClickAdd(-10);
  EXPECT_EQ(quantity.Value(), 1);
  view->OnClickAdd(1);
  EXPECT_EQ(quantity.Value(), 2);
  // The slider's value is rounded, not cut off: 2.6 gives 3. The quantity was 2 before, so the
  // change must come from this call.
  view->OnValueChanged(2.6f);
  EXPECT_EQ(quantity.Value(), 3);
  // Stepping down to 2 first gives the maximum button something to change.
  view->OnClickAdd(-1);
  view->OnClickMax();
  EXPECT_EQ(quantity.Value(), 3);
}

TEST_F(ShopPopupsTest, BuyingThreeGrantsEachItemThreeTimesCountsThreeAndRedrawsTheCell) {
  // 100 pays for three at 30 each and leaves 10, the balance checked at the end.
  SetBalance(ResourceType::DrawConvert, 100);
  const int coins = Balance(ResourceType::Coin);
  const int drawPoints = Balance(ResourceType::DrawCost);
  ASSERT_NE(OpenMarket(), nullptr);
  // The popup is opened through the market's own cell, so the market stays underneath and its
  // redrawing can be checked after the purchase.
  Cell("Market0002")->OnClickCell();
  RunFrames(1);
  ASSERT_EQ(Shown<MarketPurchasePopupView>().size(), 1u);
  MarketPurchasePopupView& view = *Shown<MarketPurchasePopupView>()[0];
  view.OnClickMax();
  // Both presses are made before any frame runs, so the first purchase has had no frame in which
  // to finish when the second arrives.
  view.OnClickPurchase();
  view.OnClickPurchase();  // a second press while it buys buys nothing more
  RunFrames(3);
  EXPECT_TRUE(Shown<MarketPurchasePopupView>().empty());
  // One purchase grants 2 DrawCost and 500 coins, so three give 6 and 1500. Granting once for the
  // whole quantity would show here as 2 and 500.
  EXPECT_EQ(Balance(ResourceType::DrawCost), drawPoints + 6);
  EXPECT_EQ(Balance(ResourceType::Coin), coins + 1500);
  EXPECT_EQ(Balance(ResourceType::DrawConvert), 10);
  const ProductData& product = *Shop().GetProductData("Market0002");
  // Stock and purchase count move by the quantity, not by one per press: 5 - 3 leaves 2.
  EXPECT_EQ(product.RemainCount(), 2);
  EXPECT_EQ(product.PurchaseCount(), 3);
  EXPECT_EQ(Shown<BaseItemListPopupView>().size(), 1u);
  // The open market's cell follows the stock without being opened again.
  EXPECT_EQ(Cell("Market0002")->_cntText->text(), "2");
}

TEST_F(ShopPopupsTest, AFailedSpendClosesWithFalseAndGrantsAndCountsNothing) {
  // 90 pays for exactly three, so losing a single one after the quantity is chosen makes the
  // purchase impossible.
  SetBalance(ResourceType::DrawConvert, 90);
  const int drawPoints = Balance(ResourceType::DrawCost);
  std::vector<bool> answers;
  MarketPurchasePopupView* view = OpenPurchase("Market0002", [&](bool ok) { answers.push_back(ok); });
  ASSERT_NE(view, nullptr);
  view->OnClickMax();
  // The popup still holds quantity 3, which costs 90, but only 89 remain. The spend itself has to
  // notice this, since the maximum was worked out earlier.
  ASSERT_TRUE(Profile().UseResource(ResourceType::DrawConvert, 1));  // spent elsewhere meanwhile
  view->OnClickPurchase();
  RunFrames(3);
  // Comparing the whole list also catches a missing answer or a second one.
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(Balance(ResourceType::DrawCost), drawPoints);
  // The balance shows only the 1 spent by the test, so a failed spend takes no part of the price.
  EXPECT_EQ(Balance(ResourceType::DrawConvert), 89);
  EXPECT_EQ(Shop().GetProductData("Market0002")->RemainCount(), 5);
  EXPECT_TRUE(Shown<BaseItemListPopupView>().empty());
}

TEST_F(ShopPopupsTest, FreeAndAdvertGoodsTakeOneAdvertAtATimeAndRealMoneyGoodsTheStore) {
  // A short advert.
  auto& adverts =
      dynamic_cast<engine::SimulatedRewardedAds&>(engine::RewardedAdService::Current().Provider());
  // The current settings are copied and only the showing time is changed, so the rest of the
  // simulation stays as configured.
  engine::SimulatedRewardedAds::Config config = adverts.config();
  config.showSeconds = 0.05f;
  adverts.SetConfig(config);
  ASSERT_TRUE(AdvertReady());
  const int coins = Balance(ResourceType::Coin);
  const int gems = Balance(ResourceType::Gem);
  ASSERT_NE(OpenMarket(), nullptr);
  Cell("Market0004")->OnClickCell();  // free: through an advert
  // The advert is under way from the tap itself, before any frame has run. That is what lets the
  // next two taps be turned away.
  EXPECT_TRUE(AdsManager::Instance()->IsPending());
  Cell("Market0004")->OnClickCell();  // a second tap while it plays sends nothing
  Cell("Market0003")->OnClickCell();
  ASSERT_TRUE(RunUntil([] { return !AdsManager::Instance()->IsPending(); }, 900));
  // The extra frames let the reward reach the balance and the cell after the advert has ended.
  RunFrames(2);
  EXPECT_EQ(Balance(ResourceType::Coin), coins + 300);
  // Market0003 would have granted 20 gems. An unchanged balance shows that its tap was dropped and
  // not kept for after the advert.
  EXPECT_EQ(Balance(ResourceType::Gem), gems);
  EXPECT_EQ(Shop().GetProductData("Market0004")->RemainCount(), 0);
  EXPECT_EQ(Shop().GetProductData("Market0004")->PurchaseCount(), 1);
  EXPECT_EQ(Shop().GetProductData("Market0003")->PurchaseCount(), 0);
  EXPECT_TRUE(Cell("Market0004")->_disableObj->activeSelf());

  Cell("Market0005")->OnClickCell();  // real money: the store, no advert
  EXPECT_FALSE(AdsManager::Instance()->IsPending());
  // The store answers some frames later, so the wait is on the 200 gems themselves.
  ASSERT_TRUE(RunUntil([&] { return Balance(ResourceType::Gem) == gems + 200; }));
  RunFrames(2);
  EXPECT_EQ(Shop().GetProductData("Market0005")->RemainCount(), 0);
  EXPECT_TRUE(Cell("Market0005")->_disableObj->activeSelf());
}

TEST_F(ShopPopupsTest, MonthlyCardsShowTheirStateRewardsAndWholeDaysLeft) {
  auto* popup = Open<PrivilegePopupModel, PrivilegePopupViewModel, PrivilegePopupView>({});
  ASSERT_NE(popup, nullptr);
  MonthlyCardCellView& card = *popup->_monthlyCardCell;
  MonthlyCardCellView& special = *popup->_specialMonthlyCardCell;
  // A card that is not running reads as expired, with the inactive icon and dots.
  EXPECT_EQ(card._timeText->text(), "Expired");
  EXPECT_EQ(card._activeText->text(), "INACTIVE");
  EXPECT_EQ(card._activeIconImg->sprite()->name(), "ui_btn_12");
  EXPECT_EQ(card._activeDotImg[0]->sprite()->name(), "ui_btn_18");
  EXPECT_EQ(card._instantReceiveText->text(), "<sprite=1>300 <sprite=2>30");
  EXPECT_EQ(card._dailyReceiveText->text(), "<sprite=1>100 <sprite=2>20");
  EXPECT_EQ(special._instantReceiveText->text(), "<sprite=1>600 <sprite=3>5");
  // This popup also holds one hide request on the tab bar while it is open.
  EXPECT_EQ(Tab().HideCount(), 1);

  // Bought through the store, the card redraws as running.
  card.OnClickCell();
  // The purchase is finished once the saved data reports the card as running; the frames after it
  // let the cell redraw.
  ASSERT_TRUE(RunUntil([] { return Shop().IsAvailableMonthlyCard(); }));
  RunFrames(2);
  EXPECT_EQ(card._activeText->text(), "ACTIVE");
  EXPECT_EQ(card._activeIconImg->sprite()->name(), "ui_btn_9");
  // The two cards run separately, so buying one leaves the other inactive.
  EXPECT_EQ(special._activeText->text(), "INACTIVE");

  // A day and a half left reads as one day.
  const int64_t shift = Shop().RemainMonthlyCard() - 86'400 * 3 / 2;
  // The present time is read before the source is replaced. Were the lambda to ask the clock
  // itself, it would call itself without end.
  const int64_t now = Clock::GetNow();
  // 86,400 * 3 / 2 is 129,600 seconds, a day and a half. Moving the clock on by the remaining time
  // less that amount leaves exactly 129,600, which counts as 1 whole day. The time then stands
  // still, as the lambda returns a fixed value.
  Clock::SetTimeSource([now, shift] { return now + shift; });
  // Nothing reopens the popup, so the card has to pick up the new time by itself within these
  // frames.
  RunFrames(70);
  EXPECT_EQ(card._timeText->text(), "1 days left");
  // The time source is static and would carry the shifted time into later tests. Only a non-fatal
  // check stands between setting and resetting it, so this line is reached even when that check
  // fails.
  Clock::SetTimeSource({});
}

TEST_F(ShopPopupsTest, TheEnergyOffersShowTheirStockAndAnEmptyOneSendsNothing) {
  // Three purchases empty the first offer; the second keeps its 5. The view's arrays follow the
  // order of the keys passed.
  SellOut("CostOnly0200", 3);
  auto* view = Open<EnergyPurchasePopupModel, EnergyPurchasePopupViewModel, EnergyPurchasePopupView>(
      {std::string("CostOnly0200"), std::string("CostOnly0201")});
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->_remainText[0]->text(), "0 left today");
  EXPECT_EQ(view->_remainText[1]->text(), "5 left today");
  EXPECT_FALSE(view->_purchaseBtns[0]->interactable());
  EXPECT_TRUE(view->_purchaseBtns[1]->interactable());
  EXPECT_EQ(view->_costText[0]->text(), "Watch ad");
  EXPECT_EQ(view->_costText[1]->text(), "<sprite=1>50");
  EXPECT_EQ(view->gemText->text(), Tamborel::Util::FormatN0(Balance(ResourceType::Gem)));
  // The handler is called directly, past the button that is switched off, so it must refuse an
  // empty offer itself. Neither an advert nor a purchase may start.
  view->OnClickPurchase(0);
  EXPECT_FALSE(AdsManager::Instance()->IsPending());
  EXPECT_FALSE(PurchaseManager::Instance()->IsBusy());

  // 60 gems pay for one offer at 50 and leave the 10 read below.
  SetBalance(ResourceType::Gem, 60);
  const int energy = Balance(ResourceType::Energy);
  view->OnClickPurchase(1);
  ASSERT_TRUE(RunUntil([&] { return Balance(ResourceType::Energy) == energy + 30; }));
  RunFrames(2);
  EXPECT_EQ(view->gemText->text(), "10");
  EXPECT_EQ(view->_remainText[1]->text(), "4 left today");
}

TEST_F(ShopPopupsTest, ThePackageListsItsDrawBoxOpenAndAMissingOneAnswersFalse) {
  const int gems = Balance(ResourceType::Gem);
  std::vector<bool> answers;
  auto* view = Open<PackagePopupModel, PackagePopupViewModel, PackagePopupView>(
      {std::string("Shop99002")}, [&](bool ok) { answers.push_back(ok); });
  ASSERT_NE(view, nullptr);
  std::vector<std::string> shown;
  for (const BaseItemCellView* cell : view->gameObject().GetComponentsInChildren<BaseItemCellView>()) {
    const ItemData entry = dynamic_cast<const BaseItemCellViewModel*>(cell->ViewModel())->ItemData().Value();
    shown.push_back(entry.TableItemData->Key() + " " + std::to_string(entry.Cnt));
  }
  // The package's own gems and coins come first, then the contents of its draw box as six entries
  // of one each, where a closed box would be a single entry.
  EXPECT_EQ(shown, (std::vector<std::string>{"Gem 500", "Coin 10000", "Item_Unit0001 1", "Item_Unit0002 1",
                                             "Item_Unit0003 1", "Item_Unit0004 1", "Item_Unit0005 1",
                                             "Item_Unit0006 1"}));
  EXPECT_EQ(view->_costText->text(), "Buy");
  view->OnClickPurchase();
  ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(Balance(ResourceType::Gem), gems + 500);
  // The frames and CloseAll clear away what the purchase put up, so the count of package popups at
  // the end covers the empty one alone.
  RunFrames(30);
  Popups().CloseAll();
  RunFrames(1);

  // No package: nothing listed, and the purchase is refused with an answer rather than never.
  auto* empty = Open<PackagePopupModel, PackagePopupViewModel, PackagePopupView>({nullptr});
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->gameObject().GetComponentsInChildren<BaseItemCellView>().empty());
  empty->OnClickPurchase();
  RunFrames(2);
  // The refusal leaves the popup open, and the warning is the trace it leaves in the log.
  EXPECT_EQ(Shown<PackagePopupView>().size(), 1u);
  EXPECT_TRUE(Logged(engine::LogType::Warning, "no product on offer named"));
}

TEST_F(ShopPopupsTest, TheShopListsTheGemPacksAndShowsItsCloseButtonOnlyOnItsOwn) {
  // The same popup serves as a page of the tab bar or alone. As a page it has no close button and
  // leaves the bar shown; alone it has the button and hides the bar until closed.
  for (const bool isTab : {true, false}) {
    SCOPED_TRACE(isTab ? "tab" : "alone");
    auto* view = Open<ShopPopupModel, ShopPopupViewModel, ShopPopupView>({isTab});
    ASSERT_NE(view, nullptr);
    std::vector<std::string> rewards;
    for (const ShopGemCellView* cell : view->gameObject().GetComponentsInChildren<ShopGemCellView>())
      rewards.push_back(cell->_rewardText->text() + " " + cell->_costText->text());
    EXPECT_EQ(rewards,
              (std::vector<std::string>{"100 Buy", "550 Buy", "1,000 <sprite=1>50", "1,000 Watch ad"}));
    EXPECT_EQ(view->_btnObj->activeSelf(), !isTab);
    EXPECT_EQ(Tab().HideCount(), isTab ? 0 : 1);
    dynamic_cast<ShopPopupViewModel*>(view->ViewModel())->Close(false);
    RunFrames(1);
    EXPECT_EQ(Tab().HideCount(), 0);
  }
  // A gem pack is bought at once through the store.
  const int gems = Balance(ResourceType::Gem);
  auto* view = Open<ShopPopupModel, ShopPopupViewModel, ShopPopupView>({true});
  // The first cell is the pack of 100 marked "Buy", so the tap goes straight to the store with no
  // popup between.
  view->gameObject().GetComponentsInChildren<ShopGemCellView>()[0]->OnClickCell();
  ASSERT_TRUE(RunUntil([&] { return Balance(ResourceType::Gem) == gems + 100; }));
}

}  // namespace
