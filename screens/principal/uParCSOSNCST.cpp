#include "uParCSOSNCST.h"

#include "ConsultasRelatorios.h"
#include "Mensagens.h"
#include "Relatorios.h"
#include "Report.h"
#include "ServicoArquivosFiscais.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

using ortaga::Mensagens;
using ortaga::report::MemoryDataset;
using ortaga::report::Report;

TfrmParCSOSNCST::TfrmParCSOSNCST(ortaga::Contexto& contexto, int empresa, QWidget* parent)
    : QDialog(parent), m_contexto(contexto), m_empresa(empresa) {
    setObjectName(QStringLiteral("frmParCSOSNCST"));
    setWindowTitle(QStringLiteral("Parâmetros - Inventário CSOSN/CST"));
    hoje = [] { return QDate::currentDate(); };
    const QDate agora = QDate::currentDate();
    const QDate primeiro(agora.year(), agora.month(), 1);

    auto* raiz = new QVBoxLayout(this);
    auto* periodo = new QHBoxLayout;
    MaskInicio = new QDateEdit(primeiro);
    MaskInicio->setObjectName(QStringLiteral("MaskInicio"));
    MaskFim = new QDateEdit(primeiro.addMonths(1).addDays(-1));
    MaskFim->setObjectName(QStringLiteral("MaskFim"));
    for (QDateEdit* d : {MaskInicio, MaskFim}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    periodo->addWidget(new QLabel(QStringLiteral("Periodo de")));
    periodo->addWidget(MaskInicio);
    periodo->addWidget(new QLabel(QStringLiteral("até")));
    periodo->addWidget(MaskFim);
    raiz->addLayout(periodo);

    auto* botoes = new QHBoxLayout;
    btnImp = new QPushButton(QStringLiteral("F4 | Imprimir"));
    btnImp->setObjectName(QStringLiteral("btnImp"));
    bbSair = new QPushButton(QStringLiteral("Esc | Sair"));
    bbSair->setObjectName(QStringLiteral("bbSair"));
    botoes->addWidget(btnImp);
    botoes->addWidget(bbSair);
    raiz->addLayout(botoes);
    connect(btnImp, &QPushButton::clicked, this, &TfrmParCSOSNCST::btnImpClick);
    connect(bbSair, &QPushButton::clicked, this, &QDialog::reject);
}

QString TfrmParCSOSNCST::parametro() const {
    return QStringLiteral("Lista CSOSN/CST Ref:") +
           MaskInicio->date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" até ") +
           MaskFim->date().toString(QStringLiteral("dd/MM/yyyy"));
}

bool TfrmParCSOSNCST::btnImpClick() {
    const QDate inicio = MaskInicio->date(), fim = MaskFim->date();
    if (!inicio.isValid() || !fim.isValid()) {
        Mensagens::erro(QStringLiteral("Intervalo de datas inválido!"));
        MaskInicio->setFocus();
        return false;
    }
    if (fim < inicio) {
        Mensagens::informacao(QStringLiteral("Data final não pode ser menor que a inicial!"));
        MaskFim->setFocus();
        return false;
    }
    if (fim > hoje()) {
        Mensagens::informacao(QStringLiteral("Data final não pode ser maior que a data atual!"));
        MaskFim->setFocus();
        return false;
    }
    try {
        Report rel;
        rel.load(QStringLiteral("RelCsosn_Cst"));
        auto linhas = std::make_shared<MemoryDataset>(
            QStringList{QStringLiteral("TIPO"), QStringLiteral("CST"), QStringLiteral("CSOSN"),
                        QStringLiteral("ENTRADA"), QStringLiteral("SAIDA")});
        for (const auto& l : m_contexto.servico<ortaga::taxfiles::ServicoArquivosFiscais>().inventarioCst(
                 m_empresa, inicio, fim))
            linhas->addRow({l.tipo, l.cst, l.csosn, l.entrada.toString(2), l.saida.toString(2)});
        rel.setDataset(QStringLiteral("frxDBInventario"), linhas);
        rel.setDataset(ortaga::forms::NomeDatasetEmpresa,
                       ortaga::forms::datasetEmpresa(
                           m_contexto.servico<ortaga::ConsultasRelatorios>().empresa(m_empresa)));
        rel.setVariable(QStringLiteral("PARAMETRO"), parametro());
        ortaga::forms::mostrarRelatorio(rel, this);
    } catch (const std::exception& e) {
        Mensagens::erro(QStringLiteral("Não foi possível gerar o relatório."), e);
        return false;
    }
    return true;
}

void TfrmParCSOSNCST::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Escape:
        reject();
        return;
    case Qt::Key_F4:
        btnImpClick();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}
