#pragma once

#include <string>

#include "engine/MenuItem.h"
#include "engine/RefPtr.h"

namespace engine {

// A menu item shown by images (usually sprites): the normal one, and
// optionally one while selected and one while disabled. The item's size is
// the normal image's. Colour and opacity reach every image.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback);
    // Images from frames of the frame cache; an empty name means none.
    static MenuItemSprite* createWithFrameNames(const std::string& normal, const std::string& selected,
                                                const std::string& disabled, Callback callback);
    // Images from files; an empty name means none.
    static MenuItemSprite* createWithFiles(const std::string& normal, const std::string& selected,
                                           const std::string& disabled, Callback callback);

    ~MenuItemSprite() override;
    virtual bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback callback);

    Node* getNormalImage() const { return normalImage_.get(); }
    Node* getSelectedImage() const { return selectedImage_.get(); }
    Node* getDisabledImage() const { return disabledImage_.get(); }
    // Replacing an image takes effect at once; the size follows the normal image.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;

protected:
    MenuItemSprite() = default;
    // Shows the image for the current state and hides the others.
    void updateImagesVisibility();

private:
    void replaceImage(RefPtr<Node>& slot, Node* image, int tag);

    RefPtr<Node> normalImage_;
    RefPtr<Node> selectedImage_;
    RefPtr<Node> disabledImage_;
};

}  // namespace engine
