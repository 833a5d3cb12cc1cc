/*
 * Passes pack purchases to the host bridge and resets the prices that GameApplication holds for
 * display. The class keeps no state of its own, and neither call returns a result.
 */
#include "Classes/app/CommonIAPManager.h"

#include "Classes/app/GameApplication.h"
#include "Classes/app/HostBridge.h"

CommonIAPManager* CommonIAPManager::sharedManager() {
    // Created on first use and never deleted, so the pointer stays valid until the process ends.
    static CommonIAPManager* instance = new CommonIAPManager();
    return instance;
}

void CommonIAPManager::purchaseItem(int pack) { purchaseItemJNI(pack, false); }

void CommonIAPManager::loadPrices() {
    GameApplication* app = GameApplication::sharedApplication();
    app->setPriceDoubler(-1.0f);
    app->setPrice50k(-1.0f);
    app->setPrice250k(-1.0f);
    app->setPrice1m(-1.0f);
    app->setpriceCash1("");
    app->setpriceCash2("");
    app->setpriceCash3("");
    app->setpriceCash4("");
    app->setpriceCash5("");
    app->setpriceCash6("");
    app->setpriceCoin1("");
    app->setpriceCoin2("");
    app->setpriceCoin3("");
    app->setpriceCoin4("");
    app->setpriceCoin5("");
    app->setpriceCoin6("");
}
