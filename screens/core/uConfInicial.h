#pragma once

#include <QDialog>

#include <functional>

class QButtonGroup;
class QPushButton;
class QStackedWidget;

// First-run window "Primeiros passos": a welcome page, then the choice, left in `Tag` (-1 closed without a
// choice, 0 register the company, 1 use an existing database in the network, 2 restore a backup; the
// restore runs inside this window and the caller ends the program).
class TFrmConfInicial : public QDialog {
    Q_OBJECT
public:
    explicit TFrmConfInicial(QWidget* parent = nullptr);
    int Tag = -1;
    QStackedWidget* paginas;
    QPushButton* btnAvancar;
    QButtonGroup* RgConfiguracao;
    QPushButton* btnConcluir;

    // Set by the caller: the folder the backup dialog starts in, the restore of a backup file over the
    // database (throws on failure; the connection is open again afterwards), the file dialog.
    QString pastaBackup;
    std::function<void(const QString& arquivo)> restaurar;
    std::function<QString(const QString& pasta)> escolherArquivo;

    void btnAvancarClick();
    void btnConcluirClick();
};
