/*
 * Builds a menu from items, turns touches into selection and activation, and lays the items out
 * around its origin. Touch handling has two states: a claimed begin leads from Waiting to
 * TrackingTouch, moves change the selected item, and an end, a cancel or the menu's exit leads
 * back to Waiting. The layouts take the items in child order and set nothing but their positions.
 */
#include "engine/Menu.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

namespace engine {

namespace {

const float kDefaultPadding = 5;

// Content size leaves out the node's own scale, so the layouts multiply it in to space items as
// they appear.
Size scaledSize(const Node* node)
{
    const Size& size = node->getContentSize();
    return Size(size.width * node->getScaleX(), size.height * node->getScaleY());
}

}  // namespace

Menu* Menu::create()
{
    return createWithItems({});
}

Menu* Menu::create(std::initializer_list<MenuItem*> items)
{
    return createWithItems(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items)
{
    Menu* menu = new Menu();
    return autoreleased(menu, menu->initWithItems(items));
}

bool Menu::init()
{
    return initWithItems({});
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items)
{
    if (!Layer::init()) {
        return false;
    }
    Size winSize = Director::shared()->getWinSize();
    // With the anchor ignored, the position places the menu's local (0, 0). In a 480 x 320 window
    // that point lands at (240, 160), so items laid out around the origin are centred on the
    // window.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(winSize);
    setPosition(Point(winSize.width / 2, winSize.height / 2));
    int z = 0;
    for (MenuItem* item : items) {
        if (item) {
            // Rising z-orders make later items lie on top; null entries are skipped and use up no
            // number.
            addChild(item, z++);
        }
    }
    state_ = State::Waiting;
    setTouchEnabled(true);
    return true;
}

void Menu::registerWithTouchDispatcher()
{
    Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool Menu::isVisibleWithAncestors() const
{
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

std::vector<MenuItem*> Menu::items() const
{
    std::vector<MenuItem*> found;
    for (Node* child : getChildren()) {
        if (auto* item = dynamic_cast<MenuItem*>(child)) {
            found.push_back(item);
        }
    }
    return found;
}

MenuItem* Menu::itemForTouch(const Point& worldPoint) const
{
    std::vector<MenuItem*> all = items();
    // Children are kept in drawing order, so walking backwards meets the topmost item first.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        MenuItem* item = *it;
        if (item->isVisible() && item->isEnabled() && item->containsWorldPoint(worldPoint)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch)
{
    // Refusing a begin while a touch is tracked keeps a second finger from taking over the
    // selection.
    if (state_ != State::Waiting || !enabled_ || !isRunning() || !isVisibleWithAncestors()) {
        return false;
    }
    selectedItem_ = itemForTouch(touch->getLocation());
    if (!selectedItem_) {
        return false;
    }
    state_ = State::TrackingTouch;
    // selected() is virtual and may run code that lets go of this menu, so a reference is held
    // until the method returns.
    RefPtr<Menu> keepAlive(this);
    selectedItem_->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch)
{
    if (state_ != State::TrackingTouch) {
        return;
    }
    MenuItem* current = itemForTouch(touch->getLocation());
    // Also true when the finger stays off all items, since both pointers are then null.
    if (current == selectedItem_.get()) {
        return;
    }
    RefPtr<Menu> keepAlive(this);
    if (selectedItem_) {
        selectedItem_->unselected();
    }
    // Null once the finger slides off; tracking goes on, so sliding back onto an item selects it
    // again.
    selectedItem_ = current;
    if (selectedItem_) {
        selectedItem_->selected();
    }
}

void Menu::onTouchEnded(Touch* touch)
{
    if (state_ != State::TrackingTouch) {
        return;
    }
    // The callback may remove this menu (and the item) from the scene.
    RefPtr<Menu> keepAlive(this);
    RefPtr<MenuItem> item = selectedItem_;
    // Back to Waiting before the callback runs: if the callback removes the menu, onExit then
    // finds no touch to wind up. The local item pointer also holds if the callback changes the
    // selection.
    state_ = State::Waiting;
    // Empty when the finger was lifted off all items; then nothing is activated.
    if (item) {
        item->unselected();
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch* touch)
{
    if (state_ != State::TrackingTouch) {
        return;
    }
    RefPtr<Menu> keepAlive(this);
    // Ends the touch as a release does, but without activating the item.
    state_ = State::Waiting;
    if (selectedItem_) {
        selectedItem_->unselected();
    }
}

void Menu::onExit()
{
    // A menu removed in mid-touch would otherwise keep its item selected and, still tracking,
    // refuse new touches after it is shown again.
    if (state_ == State::TrackingTouch) {
        if (selectedItem_) {
            selectedItem_->unselected();
        }
        state_ = State::Waiting;
    }
    Layer::onExit();
}

void Menu::alignItemsVertically()
{
    alignItemsVerticallyWithPadding(kDefaultPadding);
}

void Menu::alignItemsVerticallyWithPadding(float padding)
{
    std::vector<MenuItem*> all = items();
    // Starts one padding short because the loop adds one per item. Two items 40 high with padding
    // 5 give -5 + 45 + 45 = 85, and their centres land at 22.5 and -22.5.
    float height = -padding;
    for (MenuItem* item : all) {
        height += scaledSize(item).height + padding;
    }
    float y = height / 2;
    for (MenuItem* item : all) {
        float itemHeight = scaledSize(item).height;
        item->setPosition(Point(0, y - itemHeight / 2));
        y -= itemHeight + padding;
    }
}

void Menu::alignItemsHorizontally()
{
    alignItemsHorizontallyWithPadding(kDefaultPadding);
}

void Menu::alignItemsHorizontallyWithPadding(float padding)
{
    std::vector<MenuItem*> all = items();
    float width = -padding;
    for (MenuItem* item : all) {
        width += scaledSize(item).width + padding;
    }
    // Widths 100 and 50 with padding 10 make 160 in all, so x starts at -80 and the centres land
    // at -30 and 55.
    float x = -width / 2;
    for (MenuItem* item : all) {
        float itemWidth = scaledSize(item).width;
        item->setPosition(Point(x + itemWidth / 2, 0));
        x += itemWidth + padding;
    }
}

void Menu::alignItemsInColumns(const std::vector<int>& itemsPerRow)
{
    std::vector<MenuItem*> all = items();
    struct Row {
        size_t first;
        size_t count;
        float height;
    };
    std::vector<Row> rows;
    size_t next = 0;
    float totalHeight = -kDefaultPadding;
    for (int wanted : itemsPerRow) {
        // Such rows take up no height and leave no gap.
        if (wanted <= 0 || next >= all.size()) {
            continue;
        }
        // The last row may come out short: five items in rows of 3 and 3 give 3 and 2.
        Row row{next, std::min(static_cast<size_t>(wanted), all.size() - next), 0};
        for (size_t i = row.first; i < row.first + row.count; ++i) {
            row.height = std::max(row.height, scaledSize(all[i]).height);
        }
        totalHeight += row.height + kDefaultPadding;
        next += row.count;
        rows.push_back(row);
    }
    Size winSize = Director::shared()->getWinSize();
    float top = totalHeight / 2;
    for (const Row& row : rows) {
        // Splitting the window into count + 1 parts leaves a margin at both ends: two items in a
        // width of 480 stand at 160 and 320, which is -80 and 80 from the centre.
        float columnWidth = winSize.width / static_cast<float>(row.count + 1);
        for (size_t i = 0; i < row.count; ++i) {
            float x = columnWidth * static_cast<float>(i + 1) - winSize.width / 2;
            all[row.first + i]->setPosition(Point(x, top - row.height / 2));
        }
        top -= row.height + kDefaultPadding;
    }
}

}  // namespace engine
