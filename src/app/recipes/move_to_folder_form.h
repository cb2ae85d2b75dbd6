#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "recipes/recipe_folders.h"

namespace crumbwise::app {

// The move-to-folder dialog for one recipe: the drop-down of existing folders (starting on the
// recipe's folder), the new-folder field, and where "Save" files the recipe.
class MoveToFolderForm : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Part of RecipesListViewModel.")
  Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString existingLabel READ existingLabel CONSTANT)
  Q_PROPERTY(QString newFolderLabel READ newFolderLabel CONSTANT)
  Q_PROPERTY(QString newFolderHint READ newFolderHint CONSTANT)
  Q_PROPERTY(QString cancelText READ cancelText CONSTANT)
  Q_PROPERTY(QString saveText READ saveText CONSTANT)
  Q_PROPERTY(QStringList choices READ choices NOTIFY choicesChanged)
  Q_PROPERTY(int chosenIndex READ chosenIndex WRITE setChosenIndex NOTIFY chosenIndexChanged)
  Q_PROPERTY(QString newFolderText READ newFolderText WRITE setNewFolderText NOTIFY newFolderTextChanged)

 public:
  // Files the recipe into the folder, or out of any folder for none.
  using Assign = std::function<void(const std::optional<std::string>& folder, const std::string& recipeId)>;

  explicit MoveToFolderForm(QObject* parent = nullptr);

  void setAssign(Assign assign) { assign_ = std::move(assign); }
  void openFor(const std::string& recipeId, const RecipeFolders& folders);

  // "Save": files the recipe where the fields say and closes.
  Q_INVOKABLE void save();
  // "Cancel", Escape or a click outside: nothing changes.
  Q_INVOKABLE void cancel();

  bool isOpen() const { return open_; }
  QString title() const;
  QString existingLabel() const;
  QString newFolderLabel() const;
  QString newFolderHint() const;
  QString cancelText() const;
  QString saveText() const;
  QStringList choices() const;
  int chosenIndex() const { return chosenIndex_; }
  void setChosenIndex(int index);
  QString newFolderText() const { return newFolderText_; }
  void setNewFolderText(const QString& text);

 signals:
  void openChanged();
  void choicesChanged();
  void chosenIndexChanged();
  void newFolderTextChanged();

 private:
  void close();

  Assign assign_;
  bool open_ = false;
  std::string recipeId_;
  std::vector<FolderChoice> choices_;
  int chosenIndex_ = 0;
  QString newFolderText_;
};

}  // namespace crumbwise::app
