#pragma once

// Store requests for currency packs and the displayed store prices.
class CommonIAPManager {
public:
    static CommonIAPManager* sharedManager();

    // Marks every displayed store price as not set (-1.0, empty texts).
    void loadPrices();
};
