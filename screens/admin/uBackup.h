#pragma once

#include "BackupRestauracao.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// Backup and restore (" Backup"): a verbose backup of the database into a file on the chosen volume, or the
// restore of a backup file over it (which then ends the program, so that nothing of the replaced database
// stays in memory). F10 runs the visible tab's action, Esc leaves.
class TfrmBackup : public QDialog {
    Q_OBJECT
public:
    TfrmBackup(std::shared_ptr<ortaga::admin::BackupRestauracao> servico, const QString& pastaPrograma,
               QWidget* parent = nullptr);

    QTabWidget* pgcBackup;
    QLineEdit* edtbanco;
    QComboBox* ComboBox1;
    QLineEdit* Edit2;
    QPlainTextEdit* Memo;
    QLineEdit* EdtPathRestore;
    QPushButton* BtnAbrirBackup;
    QPlainTextEdit* MemoRestore;
    QPushButton* BitBtn1;
    QPushButton* btnSair;

    // Replaced by tests and by the main window: the file dialog of the restore, the end of the program
    // after a restore, the clock of the default name.
    std::function<QString(const QString& pasta)> escolherArquivo;
    std::function<void()> encerrarPrograma;
    std::function<QDateTime()> agora;

    void FormShow();
    void ComboBox1Change();
    void BtnAbrirBackupClick();
    void BitBtn1Click();
    // The backup file the "Destino" boxes name.
    QString arquivoDestino() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void executarBackup();
    void executarRestauracao();
    QString pastaBackup() const;

    std::shared_ptr<ortaga::admin::BackupRestauracao> m_servico;
    QString m_pasta;
};
