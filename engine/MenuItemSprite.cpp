/*
 * Keeps up to three image nodes as children of a menu item and shows the one that fits its state.
 * Changes of image, selection or enabling end in updateImagesVisibility, which works out the
 * choice afresh from the flags and the filled slots. Colour and opacity are passed on to the
 * images both when they are set and when an image is put in.
 */
#include "engine/MenuItemSprite.h"

#include "engine/Sprite.h"

namespace engine {

namespace {

const int kNormalTag = 0x1;
const int kSelectedTag = 0x2;
const int kDisabledTag = 0x3;

Node* spriteFromFrame(const std::string& name)
{
    return name.empty() ? nullptr : Sprite::createWithSpriteFrameName(name);
}

Node* spriteFromFile(const std::string& name)
{
    return name.empty() ? nullptr : Sprite::create(name);
}

}  // namespace

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback)
{
    MenuItemSprite* item = new MenuItemSprite();
    return autoreleased(item, item->initWithNormalSprite(normal, selected, disabled, std::move(callback)));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback)
{
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::createWithFrameNames(const std::string& normal, const std::string& selected,
                                                     const std::string& disabled, Callback callback)
{
    return create(spriteFromFrame(normal), spriteFromFrame(selected), spriteFromFrame(disabled),
                  std::move(callback));
}

MenuItemSprite* MenuItemSprite::createWithFiles(const std::string& normal, const std::string& selected,
                                                const std::string& disabled, Callback callback)
{
    return create(spriteFromFile(normal), spriteFromFile(selected), spriteFromFile(disabled), std::move(callback));
}

MenuItemSprite::~MenuItemSprite() = default;

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback callback)
{
    if (!initWithCallback(std::move(callback))) {
        return false;
    }
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// Swaps the image held in one slot and brings the new one into line with the item; a null image
// just empties the slot.
void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image, int tag)
{
    // Setting the same image again must not reach the removal below, which would stop its actions.
    if (slot.get() == image) {
        return;
    }
    if (slot) {
        removeChild(slot.get(), true);
    }
    // The slot takes its reference before the image leaves a former parent, which might hold the
    // only other one.
    slot = image;
    if (image) {
        if (image->getParent()) {
            // addChild refuses a node that still has a parent. Without cleanup the image keeps its
            // running actions and timers.
            image->removeFromParentAndCleanup(false);
        }
        addChild(image, 0, tag);
        // Puts the image's corner on the item's own, so that the normal image fills the rectangle
        // that containsWorldPoint tests.
        image->setAnchorPoint(Point(0, 0));
        image->setPosition(Point(0, 0));
        image->setColor(getColor());
        image->setOpacity(getOpacity());
    }
}

void MenuItemSprite::setNormalImage(Node* image)
{
    replaceImage(normalImage_, image, kNormalTag);
    // Without a normal image the item shrinks to the default size; the other two images never
    // affect it.
    setContentSize(image ? image->getContentSize() : Size());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image)
{
    replaceImage(selectedImage_, image, kSelectedTag);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image)
{
    replaceImage(disabledImage_, image, kDisabledTag);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility()
{
    // The normal image stands in whenever the fitting one is absent. A disabled item ignores its
    // selected flag, so without a disabled image it shows the normal one even while selected.
    Node* shown = normalImage_.get();
    if (!isEnabled() && disabledImage_) {
        shown = disabledImage_.get();
    } else if (isEnabled() && isSelected() && selectedImage_) {
        shown = selectedImage_.get();
    }
    for (Node* image : {normalImage_.get(), selectedImage_.get(), disabledImage_.get()}) {
        if (image) {
            image->setVisible(image == shown);
        }
    }
}

void MenuItemSprite::selected()
{
    // The base class stores the flag first because the visibility update reads it back; unselected
    // and setEnabled need the same order.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::setColor(const Color3B& color)
{
    // The base class keeps the value, which replaceImage later reads for images put in afterwards.
    MenuItem::setColor(color);
    for (Node* image : {normalImage_.get(), selectedImage_.get(), disabledImage_.get()}) {
        if (image) {
            image->setColor(color);
        }
    }
}

void MenuItemSprite::setOpacity(uint8_t opacity)
{
    MenuItem::setOpacity(opacity);
    for (Node* image : {normalImage_.get(), selectedImage_.get(), disabledImage_.get()}) {
        if (image) {
            image->setOpacity(opacity);
        }
    }
}

}  // namespace engine
