#include "uConfInicial.h"

#include "Mensagens.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmConfInicial::TFrmConfInicial(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmConfInicial"));
    setWindowTitle(QStringLiteral("Primeiros passos"));
    auto* grupo = new QGroupBox(QStringLiteral("Como deseja começar?"), this);
    RgConfiguracao = new QButtonGroup(this);
    auto* gl = new QVBoxLayout(grupo);
    const QStringList opcoes{
        QStringLiteral("Cadastrar sua empresa e começar a utilizar o sistema"),
        QStringLiteral("Configurar para utilizar uma base de dados já existente em rede")};
    for (int i = 0; i < opcoes.size(); ++i) {
        auto* r = new QRadioButton(opcoes[i], grupo);
        r->setObjectName(QStringLiteral("RgConfiguracao%1").arg(i));
        RgConfiguracao->addButton(r, i);
        gl->addWidget(r);
    }
    RgConfiguracao->button(0)->setChecked(true);

    // No choice is made for the user: both decide what the fiscal receipts of every sale look like.
    auto* fiscal = new QGroupBox(QStringLiteral("Dados fiscais da empresa"), this);
    auto* fl = new QFormLayout(fiscal);
    cbTipoAplicativo = new QComboBox(fiscal);
    cbTipoAplicativo->setObjectName(QStringLiteral("cbTipoAplicativo"));
    cbTipoAplicativo->addItem(QStringLiteral("NFC-e"), QStringLiteral("N"));
    cbTipoAplicativo->addItem(QStringLiteral("SAT"), QStringLiteral("S"));
    cbTipoAplicativo->addItem(QStringLiteral("MF-e"), QStringLiteral("M"));
    cbTipoAplicativo->setCurrentIndex(-1);
    cbTipoAplicativo->setPlaceholderText(QStringLiteral("Selecione"));
    cbRegime = new QComboBox(fiscal);
    cbRegime->setObjectName(QStringLiteral("cbRegime"));
    cbRegime->addItem(QStringLiteral("1 - Simples Nacional"), 1);
    cbRegime->addItem(QStringLiteral("2 - Simples Nacional - excesso de sublimite de receita bruta"), 2);
    cbRegime->addItem(QStringLiteral("3 - Regime Normal"), 3);
    cbRegime->addItem(QStringLiteral("4 - Simples Nacional - Microempreendedor Individual (MEI)"), 4);
    cbRegime->setCurrentIndex(-1);
    cbRegime->setPlaceholderText(QStringLiteral("Selecione"));
    fl->addRow(QStringLiteral("Documento fiscal de venda:"), cbTipoAplicativo);
    fl->addRow(QStringLiteral("Regime tributário (CRT):"), cbRegime);
    connect(RgConfiguracao, &QButtonGroup::idToggled, this, [fiscal](int id, bool marcado) {
        if (id == 0)
            fiscal->setEnabled(marcado);
    });

    btnConcluir = new QPushButton(QStringLiteral("&Concluir"), this);
    btnConcluir->setObjectName(QStringLiteral("btnConcluir"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(grupo);
    l->addWidget(fiscal);
    l->addWidget(btnConcluir);
    connect(btnConcluir, &QPushButton::clicked, this, &TFrmConfInicial::btnConcluirClick);
}

QString TFrmConfInicial::tipoAplicativo() const {
    return cbTipoAplicativo->currentIndex() < 0 ? QString() : cbTipoAplicativo->currentData().toString();
}

int TFrmConfInicial::crt() const {
    return cbRegime->currentIndex() < 0 ? 0 : cbRegime->currentData().toInt();
}

void TFrmConfInicial::btnConcluirClick() {
    const int escolha = RgConfiguracao->checkedId();
    if (escolha == 0) {
        if (tipoAplicativo().isEmpty()) {
            ortaga::Mensagens::atencao(
                QStringLiteral("Informe o documento fiscal de venda (NFC-e, SAT ou MF-e)!"));
            cbTipoAplicativo->setFocus();
            return;
        }
        if (crt() == 0) {
            ortaga::Mensagens::atencao(QStringLiteral("Informe o regime tributário da empresa (CRT)!"));
            cbRegime->setFocus();
            return;
        }
    }
    Tag = escolha;
    accept();
}
