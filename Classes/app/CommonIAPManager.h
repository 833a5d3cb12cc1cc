#pragma once

// Store requests for currency packs and the displayed store prices.
class CommonIAPManager {
public:
    static CommonIAPManager* sharedManager();

    // Asks the host's store to start buying pack n; the credit arrives
    // later through the host's delivery callback, or never.
    void purchaseItem(int pack);

    // Marks every displayed store price as not set (-1.0, empty texts).
    void loadPrices();
};
