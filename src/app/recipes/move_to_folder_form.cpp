/*
 * Runs a dialog that files one recipe at a time. Opening it loads the folder choices and
 * preselects the recipe's current one; the setters then take the user's edits and signal only real
 * changes. Saving works out the target from both fields, closes the dialog and passes the result
 * to the assign callback. Cancelling only closes, and the next opening resets the fields.
 */
#include "recipes/move_to_folder_form.h"

namespace crumbwise::app {

namespace {
// The size goes along because a string_view need not end in a null character.
QString text(std::string_view value) { return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())); }
}  // namespace

MoveToFolderForm::MoveToFolderForm(QObject* parent) : QObject(parent) {}

QString MoveToFolderForm::title() const { return text(recipe_folder_text::kDialogTitle); }
QString MoveToFolderForm::existingLabel() const { return text(recipe_folder_text::kExistingFolders); }
QString MoveToFolderForm::newFolderLabel() const { return text(recipe_folder_text::kNewFolderLabel); }
QString MoveToFolderForm::newFolderHint() const { return text(recipe_folder_text::kNewFolderHint); }
QString MoveToFolderForm::cancelText() const { return text(recipe_folder_text::kCancel); }
QString MoveToFolderForm::saveText() const { return text(recipe_folder_text::kSave); }

QStringList MoveToFolderForm::choices() const {
  QStringList labels;
  for (const FolderChoice& choice : choices_) labels.append(QString::fromStdString(choice.label));
  return labels;
}

void MoveToFolderForm::openFor(const std::string& recipeId, const RecipeFolders& folders) {
  recipeId_ = recipeId;
  // Must come before setChosenIndex, which checks the index against the size of choices_.
  choices_ = moveToFolderChoices(folders);
  emit choicesChanged();
  const std::optional<std::string> current = folders.categoryOf(recipeId);
  // Stays 0 when no choice matches the recipe's folder, so the first choice is preselected.
  int start = 0;
  for (std::size_t i = 0; i < choices_.size(); ++i) {
    if (choices_[i].folder == current) start = static_cast<int>(i);
  }
  chosenIndex_ = -1;  // so the start index is always announced
  // With no choices at all, index 0 is refused and chosenIndex_ stays -1; save() then passes no
  // chosen folder.
  setChosenIndex(start);
  setNewFolderText({});
  if (!open_) {
    open_ = true;
    emit openChanged();
  }
}

void MoveToFolderForm::save() {
  if (!open_) return;
  std::optional<std::string> chosen;
  if (chosenIndex_ >= 0 && chosenIndex_ < static_cast<int>(choices_.size()))
    chosen = choices_[static_cast<std::size_t>(chosenIndex_)].folder;
  const std::optional<std::string> target = moveToFolderTarget(newFolderText_.toStdString(), chosen);
  // Copied before close(), whose openChanged signal could lead a listener to call openFor and
  // overwrite recipeId_. The target is worked out beforehand for the same reason.
  const std::string recipeId = recipeId_;
  close();
  if (assign_) assign_(target, recipeId);
}

void MoveToFolderForm::cancel() { close(); }

void MoveToFolderForm::close() {
  if (!open_) return;
  open_ = false;
  emit openChanged();
}

void MoveToFolderForm::setChosenIndex(int index) {
  // Out-of-range values are dropped without a signal: with 3 choices, only 0 to 2 are accepted, so
  // a -1 from QML leaves the selection as it was.
  if (index == chosenIndex_ || index < 0 || index >= static_cast<int>(choices_.size())) return;
  chosenIndex_ = index;
  emit chosenIndexChanged();
}

void MoveToFolderForm::setNewFolderText(const QString& text) {
  if (text == newFolderText_) return;
  newFolderText_ = text;
  emit newFolderTextChanged();
}

}  // namespace crumbwise::app
