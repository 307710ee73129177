#pragma once

#include "PAFNFCe.h"
#include "uDefault.h"

#include <QList>

#include <memory>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

// "MENU FISCAL": the PAF-NFC-e files and information the fiscal authority asks for (identification of the
// program, the register file with total or partial stock, the sales identified by CPF/CNPJ of a month).
// Opened modally by the main window's "F1  MENU FISCAL"; it keeps one file builder while open.
class TfrmMenuFiscal : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmMenuFiscal(ortaga::Contexto& contexto, QWidget* parent = nullptr);
    ~TfrmMenuFiscal() override;

    QGroupBox* gbOpcoes; // "F12  | Filtrar "
    QList<QRadioButton*> rdgOpcoes;
    QButtonGroup* grupoOpcoes;
    QGroupBox* rdgEstoque;
    QRadioButton* rbEstoqueTotal;
    QRadioButton* rbEstoqueParcial;
    QWidget* Panel1;
    QLabel* LblPeriodo;
    QLineEdit* maskInicio;
    QLineEdit* maskFim;
    QLineEdit* mseMesAno;
    QLabel* lblCPFCNPJ;
    QLineEdit* edtCPFCNPJ;
    QPushButton* btnLimpar;
    QPushButton* btnExecutar; // "F2 | Executar"
    QPushButton* btnSair;     // "Esc | Sair"

    int opcao() const;
    void rdgOpcoesClick();
    void btnLimparClick();
    void btnExecutarClick();

    // The file builder (tests set its folder and clock).
    ortaga::pos_fiscal::TPAFNFCe& construtor() { return *FPAFNFCe; }

private:
    void gerarRegistros(const QList<int>& produtos);
    void gerarCpfCnpj();
    void informarSemFuncao(const QString& funcao);

    std::unique_ptr<ortaga::pos_fiscal::TPAFNFCe> FPAFNFCe;
    ortaga::pos_fiscal::ConfiguracaoPAF m_config;
    ortaga::pos_fiscal::InstalacaoPAF m_instalacao;
};

// "Identificação do PAF-NFC-e": the software house, the program and its version, and the architecture of
// the database and of the program.
class TfrmIdentificacaoPAFNFCe : public TfrmDefault {
    Q_OBJECT
public:
    TfrmIdentificacaoPAFNFCe(ortaga::Contexto& contexto, const ortaga::pos_fiscal::InstalacaoPAF& instalacao,
                             QWidget* parent = nullptr);
    QLabel* lblVersao;
    QLabel* lblBancoDados;
    QPushButton* btnSair;
};

// "Banco de dados local" when the database's server is this computer (or there is none: an embedded
// file), else "Banco de dados interno".
QString arquiteturaBancoDados(const QString& servidor);
