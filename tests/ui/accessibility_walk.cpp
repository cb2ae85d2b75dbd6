#include "accessibility_walk.h"

#include <QAccessible>
#include <QMetaProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <utility>

namespace crumbwise::app {

namespace {

// Qt Quick Controls that take input, by their C++ class (every button, delegate, menu item, check
// box, switch and tab button is an AbstractButton).
constexpr const char* kControlClasses[] = {"QQuickAbstractButton", "QQuickTextField", "QQuickTextArea",
                                           "QQuickComboBox",       "QQuickSlider",    "QQuickRangeSlider",
                                           "QQuickSpinBox",        "QQuickTumbler",   "QQuickDial"};

// Roles that tell a screen reader an item can be acted on.
constexpr QAccessible::Role kActionRoles[] = {QAccessible::Button,   QAccessible::CheckBox, QAccessible::RadioButton,
                                              QAccessible::Link,     QAccessible::MenuItem, QAccessible::ListItem,
                                              QAccessible::PageTab,  QAccessible::ComboBox, QAccessible::ButtonMenu};

// QObject::isSignalConnected is protected; a pointer to it taken through a subclass may be called
// on any object.
struct SignalPeek : QObject {
  static constexpr auto isConnected = &SignalPeek::isSignalConnected;
};

bool anySignalConnected(const QObject* object, std::initializer_list<const char*> signatures) {
  const QMetaObject* meta = object->metaObject();
  for (const char* signature : signatures) {
    const int index = meta->indexOfSignal(signature);
    if (index >= 0 && (object->*SignalPeek::isConnected)(meta->method(index))) return true;
  }
  return false;
}

// "IconButton" for an item of IconButton.qml ("IconButton_QMLTYPE_3"), "Rectangle" for an inline
// object with properties of its own ("QQuickRectangle_QML_12"), "ToolButton" for QQuickToolButton.
QString typeName(const QMetaObject* meta) {
  QString name = QString::fromLatin1(meta->className());
  const int qml = name.indexOf(QStringLiteral("_QML"));
  if (qml > 0) name.truncate(qml);
  if (name.startsWith(QStringLiteral("QQuick"))) name.remove(0, 6);
  return name;
}

bool isType(const QObject* object, const QString& name) {
  for (const QMetaObject* meta = object->metaObject(); meta; meta = meta->superClass())
    if (typeName(meta) == name) return true;
  return false;
}

// An attached object (ToolTip, Accessible) is created as a child of the object it is attached to.
QObject* attached(const QObject* object, const char* className) {
  for (QObject* child : object->children())
    if (child->inherits(className)) return child;
  return nullptr;
}

QString toolTipText(const QObject* object) {
  const QObject* toolTip = attached(object, "QQuickToolTipAttached");
  return toolTip ? toolTip->property("text").toString().trimmed() : QString();
}

QString accessibleName(QObject* object) {
  if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object)) {
    const QString name = iface->text(QAccessible::Name).trimmed();
    if (!name.isEmpty()) return name;
  }
  const QObject* accessible = attached(object, "QQuickAccessibleAttached");
  const QString name = accessible ? accessible->property("name").toString().trimmed() : QString();
  if (!name.isEmpty()) return name;
  // A button without a name of its own is read out by its text.
  return object->inherits("QQuickAbstractButton") ? object->property("text").toString().trimmed() : QString();
}

bool hasActionRole(const QObject* object) {
  const QObject* accessible = attached(object, "QQuickAccessibleAttached");
  if (!accessible) return false;
  const int role = accessible->property("role").toInt();
  for (QAccessible::Role action : kActionRoles)
    if (role == action) return true;
  return false;
}

// The icon's name or source of a button (a gadget property), empty when it has none.
QString iconOf(const QObject* button) {
  const QVariant icon = button->property("icon");
  const QMetaObject* meta = icon.metaType().metaObject();
  if (!meta) return {};
  for (const char* field : {"name", "source"}) {
    const int index = meta->indexOfProperty(field);
    if (index < 0) continue;
    const QString value = meta->property(index).readOnGadget(icon.constData()).toString();
    if (!value.isEmpty()) return value;
  }
  return {};
}

// A button that shows an icon and no text: an IconButton, a button with an icon set, or one whose
// content is an Icon or an image.
bool isIconOnly(const QObject* button) {
  if (!button->property("text").toString().trimmed().isEmpty()) return false;
  if (isType(button, QStringLiteral("IconButton")) || !iconOf(button).isEmpty()) return true;
  const auto* content = button->property("contentItem").value<QQuickItem*>();
  return content && (isType(content, QStringLiteral("Icon")) || content->inherits("QQuickImage"));
}

// A control's own parts (the text field a combo box shows its choice in) are named by the control.
bool isPartOfControl(const QObject* object) {
  const auto* item = qobject_cast<const QQuickItem*>(object);
  const QQuickItem* owner = item ? item->parentItem() : nullptr;
  return owner && owner->inherits("QQuickControl") && owner->property("contentItem").value<QQuickItem*>() == item;
}

bool isControl(const QObject* object) {
  if (isPartOfControl(object)) return false;
  for (const char* className : kControlClasses)
    if (object->inherits(className)) return true;
  return false;
}

class Walker {
 public:
  std::vector<AccessibilityFault> faults;
  int checked = 0;

  void walk(QObject* object, const QString& path) {
    if (!object || seen_.contains(object)) return;
    seen_.insert(object);
    const QString here = step(object, path);
    check(object, here);

    for (QObject* child : object->children()) walk(child, here);
    if (auto* item = qobject_cast<QQuickItem*>(object)) {
      for (QQuickItem* child : item->childItems()) walk(child, here);
    }
    if (object->inherits("QQuickPopup")) walkPopup(object, here);
  }

 private:
  // A closed popup's items hang under its own item, which is in no tree until it opens; its
  // header and footer (a dialog's buttons) sit beside the content item there.
  void walkPopup(QObject* popup, const QString& path) {
    if (auto* content = popup->property("contentItem").value<QQuickItem*>()) {
      QQuickItem* popupItem = content->parentItem();
      walk(popupItem && popupItem->inherits("QQuickPopupItem") ? popupItem : content, path);
    }
    // A menu's items live in its model and are placed in its list only when shown.
    if (popup->inherits("QQuickMenu")) {
      const int count = popup->property("count").toInt();
      for (int i = 0; i < count; ++i) {
        QQuickItem* entry = nullptr;
        QMetaObject::invokeMethod(popup, "itemAt", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, i));
        walk(entry, path);
      }
    }
  }

  // The path keeps the steps that say where a control is: named objects and the app's own types.
  static QString step(const QObject* object, const QString& path) {
    const QString className = QString::fromLatin1(object->metaObject()->className());
    if (!object->objectName().isEmpty()) return path + QLatin1Char('/') + object->objectName();
    if (className.contains(QStringLiteral("_QMLTYPE_"))) return path + QLatin1Char('/') + typeName(object->metaObject());
    return path;
  }

  void report(QObject* object, const QString& path, const QString& problem) {
    QString where = path;
    if (object->objectName().isEmpty()) {
      int index = 0;
      if (auto* item = qobject_cast<QQuickItem*>(object); item && item->parentItem())
        index = static_cast<int>(item->parentItem()->childItems().indexOf(item));
      where += QStringLiteral("/%1[%2]").arg(typeName(object->metaObject())).arg(index);
    }
    const QString icon = iconOf(object).isEmpty() ? object->property("iconName").toString() : iconOf(object);
    if (!icon.isEmpty()) where += QStringLiteral(" (icon \"%1\")").arg(icon);
    faults.push_back({object->objectName(), where, problem});
  }

  void check(QObject* object, const QString& path) {
    if (isControl(object)) {
      ++checked;
      if (object->inherits("QQuickAbstractButton") && isIconOnly(object) && toolTipText(object).isEmpty())
        report(object, path, QStringLiteral("icon-only button without a tooltip"));
      if (accessibleName(object).isEmpty()) report(object, path, QStringLiteral("control without an accessible name"));
      return;
    }
    // A mouse area or tap handler that acts on a click is a button to its user: it or the item it
    // covers needs a name and a role that says it can be pressed.
    QObject* clickable = nullptr;
    if (object->inherits("QQuickMouseArea") &&
        anySignalConnected(object, {"clicked(QQuickMouseEvent*)", "pressed(QQuickMouseEvent*)",
                                    "released(QQuickMouseEvent*)", "doubleClicked(QQuickMouseEvent*)",
                                    "pressAndHold(QQuickMouseEvent*)"}))
      clickable = object;
    if (object->inherits("QQuickTapHandler") &&
        anySignalConnected(object, {"tapped(QEventPoint,Qt::MouseButton)", "singleTapped(QEventPoint,Qt::MouseButton)",
                                    "doubleTapped(QEventPoint,Qt::MouseButton)", "longPressed()"}))
      clickable = object;
    if (!clickable) return;
    ++checked;
    QObject* covered = object->inherits("QQuickTapHandler") ? object->parent() : qobject_cast<QQuickItem*>(object)->parentItem();
    for (QObject* candidate : {clickable, covered}) {
      if (!candidate || !hasActionRole(candidate) || accessibleName(candidate).isEmpty()) continue;
      // A screen reader presses it through its accessible action, not the mouse.
      if (!anySignalConnected(attached(candidate, "QQuickAccessibleAttached"), {"pressAction()", "toggleAction()"}))
        report(object, path, QStringLiteral("clickable without an accessible press action"));
      return;
    }
    report(object, path, QStringLiteral("clickable without an accessible button role and name"));
  }

  QSet<QObject*> seen_;
};

}  // namespace

std::vector<AccessibilityFault> findAccessibilityFaults(QQuickWindow& window, int* controlsChecked) {
  // Controls take their names (a button's from its text) when accessibility comes on, as it does
  // when a screen reader starts.
  QAccessible::setActive(true);
  Walker walker;
  // The window's own children hold the popups declared on it; its content item holds the pages
  // and the overlay with every open popup.
  walker.walk(window.contentItem(), QString());
  walker.walk(&window, QString());
  if (controlsChecked) *controlsChecked = walker.checked;
  return std::move(walker.faults);
}

}  // namespace crumbwise::app
