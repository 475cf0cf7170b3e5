/*
 * Builds the modal sign-in window, wiring its buttons to AuthManager's requests and AuthManager's
 * signals back to the window's status line. Sign-in, sign-up and Google sign-in first disable
 * those three buttons and show a busy text; authFailed and signUpDone enable them again, and
 * signedIn or a sign-up that returned tokens accepts the dialog. SignInAtStart first tries the
 * stored session in a local event loop and shows the window only when that fails.
 */
#include "gui/account/login_dialog.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/account/auth_manager.h"
#include "gui/shell/style_hooks.h"

namespace velmor::gui {

LoginDialog::LoginDialog(AuthManager* auth, QWidget* parent) : QDialog(parent), auth_(auth) {
  setWindowTitle(tr("Velmor — logowanie"));
  setModal(true);
  setMinimumWidth(380);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(RoleLabel(tr("Zaloguj się do Velmor"), "pageTitle", this));
  email_ = new QLineEdit(this);
  email_->setPlaceholderText(tr("Adres e-mail"));
  email_->setAccessibleName(tr("Adres e-mail"));
  layout->addWidget(email_);
  password_ = new QLineEdit(this);
  password_->setEchoMode(QLineEdit::Password);
  password_->setPlaceholderText(tr("Hasło (min. 6 znaków)"));
  password_->setAccessibleName(tr("Hasło"));
  layout->addWidget(password_);
  status_ = new QLabel(this);
  status_->setWordWrap(true);
  status_->setAccessibleName(tr("Stan logowania"));
  status_->hide();
  layout->addWidget(status_);

  signIn_ = new QPushButton(tr("Zaloguj się"), this);
  signIn_->setObjectName(QStringLiteral("Primary"));
  signIn_->setDefault(true);
  signUp_ = new QPushButton(tr("Utwórz nowe konto"), this);
  google_ = new QPushButton(tr("Zaloguj przez Google"), this);
  forgot_ = new QPushButton(tr("Nie pamiętam hasła"), this);
  forgot_->setFlat(true);
  for (QPushButton* button : {signIn_, signUp_, google_, forgot_}) {
    button->setAccessibleName(button->text());
    // Only "Zaloguj się" answers Enter, wherever the focus is.
    if (button != signIn_) button->setAutoDefault(false);
  }
  signIn_->setAutoDefault(true);
  layout->addWidget(signIn_);
  layout->addWidget(signUp_);
  layout->addWidget(google_);
  auto* forgotRow = new QHBoxLayout;
  forgotRow->addStretch(1);
  forgotRow->addWidget(forgot_);
  layout->addLayout(forgotRow);

  // Tab runs from e-mail to password, then through the buttons top to bottom.
  setTabOrder(email_, password_);
  setTabOrder(password_, signIn_);
  setTabOrder(signIn_, signUp_);
  setTabOrder(signUp_, google_);
  setTabOrder(google_, forgot_);
  email_->setFocus();

  // A failed check returns before showBusy, so the buttons stay enabled for another try.
  connect(signIn_, &QPushButton::clicked, this, [this] {
    const QString email = checkedEmail();
    if (email.isEmpty()) return;
    showBusy(tr("Logowanie…"));
    auth_->SignIn(email, password_->text());
  });
  connect(signUp_, &QPushButton::clicked, this, [this] {
    const QString email = checkedEmail();
    if (email.isEmpty()) return;
    showBusy(tr("Tworzenie konta…"));
    auth_->SignUp(email, password_->text());
  });
  // Needs no fields; the buttons stay disabled until the browser's redirect ends in signedIn or
  // authFailed.
  connect(google_, &QPushButton::clicked, this, [this] {
    showBusy(tr("Dokończ logowanie w przeglądarce…"));
    auth_->SignInWithGoogle();
  });
  // Checks only that the e-mail is non-empty, not the password, and leaves the buttons enabled;
  // resetSent follows whatever the service answered.
  connect(forgot_, &QPushButton::clicked, this, [this] {
    const QString email = email_->text().trimmed();
    if (email.isEmpty()) {
      showError(tr("Wpisz najpierw adres e-mail."));
      return;
    }
    auth_->RecoverPassword(email);
  });

  // accept ends exec in SignInAtStart with Accepted.
  connect(auth_, &AuthManager::signedIn, this, &QDialog::accept);
  connect(auth_, &AuthManager::authFailed, this, [this](const QString& message) {
    setButtonsEnabled(true);
    showError(message);
  });
  // A needed confirmation keeps the window open for a sign-in afterwards; otherwise the account
  // came with tokens and the window closes.
  connect(auth_, &AuthManager::signUpDone, this, [this](bool needsEmailConfirm) {
    setButtonsEnabled(true);
    if (needsEmailConfirm)
      showSuccess(
          tr("Konto utworzone! Sprawdź pocztę i kliknij link aktywacyjny, potem zaloguj "
             "się."));
    else
      accept();
  });
  connect(auth_, &AuthManager::resetSent, this, [this] {
    showSuccess(tr("Jeśli konto istnieje, wysłaliśmy e-mail z linkiem do zmiany hasła."));
  });
}

// The e-mail is checked before the password, so one message shows: "user" (no '@') gives the
// e-mail error, "a@b" with "abcde" (5 characters) the password error, and "abcdef" passes.
QString LoginDialog::checkedEmail() {
  const QString email = email_->text().trimmed();
  if (email.isEmpty() || !email.contains(QLatin1Char('@'))) {
    showError(tr("Podaj poprawny adres e-mail."));
    return {};
  }
  if (password_->text().size() <= 5) {
    showError(tr("Hasło musi mieć co najmniej 6 znaków."));
    return {};
  }
  return email;
}

void LoginDialog::showStatus(const QString& text, const QString& style) {
  status_->setStyleSheet(style);
  status_->setText(text);
  // Screen readers announce the label by its name: it says what happened.
  status_->setAccessibleName(text);
  status_->show();
}

void LoginDialog::showError(const QString& text) {
  showStatus(text, QStringLiteral("color:#e05a5a;"));
}

void LoginDialog::showSuccess(const QString& text) {
  showStatus(text, QStringLiteral("color:#3fbf7f;"));
}

// An empty style returns the label to its default colour.
void LoginDialog::showBusy(const QString& text) {
  setButtonsEnabled(false);
  showStatus(text, QString());
}

// forgot_ is left out, so a reset link can still be requested while a request is pending.
void LoginDialog::setButtonsEnabled(bool enabled) {
  for (QPushButton* button : {signIn_, signUp_, google_}) button->setEnabled(enabled);
}

// The lambda captures these locals by reference, so the connection is removed before they go out
// of scope; later sessionRestored signals then touch nothing here.
bool SignInAtStart(AuthManager& auth) {
  bool reported = false;
  bool restored = false;
  QEventLoop loop;
  const QMetaObject::Connection watch =
      QObject::connect(&auth, &AuthManager::sessionRestored, &loop, [&](bool ok) {
        reported = true;
        restored = ok;
        loop.quit();
      });
  auth.RestoreSession();
  // A stored session that is missing reports before RestoreSession returns; the flag catches that,
  // and exec, which would then wait for good, is skipped.
  if (!reported) loop.exec();
  QObject::disconnect(watch);
  if (restored) return true;
  LoginDialog dialog(&auth);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace velmor::gui
