#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Configurações Banco de Dados": where the database lies, kept in Banco.ini [BD] next to the program.
// A file on this computer is opened by the embedded engine (IP left empty); a server of the shop's network
// is named by IP and holds the file at Path as the server sees it. Other keys of the file (USER, PASS, PORT,
// other sections) are kept as they are and never shown. New values take effect at the next start.
class TFrmConfigDatabase : public QDialog {
    Q_OBJECT
public:
    // `pastaPrograma` empty: the running program's folder.
    explicit TFrmConfigDatabase(QWidget* parent = nullptr, const QString& pastaPrograma = QString());

    // Default database file: "dados/dados.fdb" in the program folder.
    static QString caminhoPadrao(const QString& pastaPrograma);
    static constexpr const char* ServidorPadrao = "localhost";

    QRadioButton* rbArquivo = nullptr;  // database file on this computer
    QRadioButton* rbServidor = nullptr; // database server of the network
    QLineEdit* EdtServer = nullptr;
    QLineEdit* EdtPath = nullptr;
    QPushButton* SpeedButton1 = nullptr; // firewall rule: Windows only, hidden elsewhere
    QPushButton* btnGravar = nullptr;
    QPushButton* btnCancelar = nullptr;

    // True once a save succeeded.
    bool gravado() const { return m_gravado; }

public slots:
    void btnGravarClick();
    void btnCancelarClick();

protected:
    // F5 saves, as its button says; Esc leaves.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void FormCreate();
    void atualizarModo();
    QString arquivoIni() const;

    QString m_pasta;
    QLabel* m_lblServer = nullptr;
    bool m_gravado = false;
};

namespace ortaga::admin {

// Shows the database location window modally, on the network server choice, and frees it (the connection
// failure path of the start-up and the first-run screen's network choice call this).
void abrirConfiguracaoBanco(QWidget* parent = nullptr);

} // namespace ortaga::admin
