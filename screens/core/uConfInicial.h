#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class QStackedWidget;

// What the first run asks of a new company besides its register: the kind of fiscal receipt and the tax
// regime (no sound default), fast-cashier mode and this terminal's NFC-e series (defaults a counter expects).
struct EscolhasIniciais {
    QString tipoAplicativo;  // VENDAS_PARAMETROS.TIPO_APLICATIVO; empty: not chosen
    int crt = 0;             // EMPRESA.CRT; 0: not chosen
    bool caixaRapido = true; // EMPRESA.CAIXA_RAPIDO: a scanned code goes in with quantity 1 at once
    int serieNFCe = 1;       // VENDAS_TERMINAIS.SERIE of this computer
};

// First-run window "Primeiros passos": a welcome page, then the choice, left in `Tag` (-1 closed without a
// choice, 0 register the company, 1 use an existing database in the network, 2 restore a backup; the
// restore runs inside this window and the caller ends the program). Registering a company also asks what
// the sale cannot do without and has no sound default: the kind of fiscal receipt and the tax regime.
class TFrmConfInicial : public QDialog {
    Q_OBJECT
public:
    explicit TFrmConfInicial(QWidget* parent = nullptr);
    int Tag = -1;
    QStackedWidget* paginas;
    QPushButton* btnAvancar;
    QButtonGroup* RgConfiguracao;
    QComboBox* cbTipoAplicativo; // VENDAS_PARAMETROS.TIPO_APLICATIVO: "N" NFC-e, "S" SAT, "M" MF-e
    QComboBox* cbRegime;         // EMPRESA.CRT 1 to 4
    QCheckBox* ckCaixaRapido;    // EMPRESA.CAIXA_RAPIDO
    QSpinBox* edtSerieNFCe;      // this terminal's NFC-e series
    QPushButton* btnConcluir;

    // Set by the caller: the folder the backup dialog starts in, the restore of a backup file over the
    // database (throws on failure; the connection is open again afterwards), the file dialog.
    QString pastaBackup;
    std::function<void(const QString& arquivo)> restaurar;
    std::function<QString(const QString& pasta)> escolherArquivo;

    void btnAvancarClick();
    void btnConcluirClick();

    // The choices (empty and 0 while none is made).
    QString tipoAplicativo() const;
    int crt() const;
    EscolhasIniciais escolhas() const;
};
