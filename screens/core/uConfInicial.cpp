#include "uConfInicial.h"

#include <QButtonGroup>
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
    btnConcluir = new QPushButton(QStringLiteral("&Concluir"), this);
    btnConcluir->setObjectName(QStringLiteral("btnConcluir"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(grupo);
    l->addWidget(btnConcluir);
    connect(btnConcluir, &QPushButton::clicked, this, &TFrmConfInicial::btnConcluirClick);
}

void TFrmConfInicial::btnConcluirClick() {
    Tag = RgConfiguracao->checkedId();
    accept();
}
