#include "uCaixaPDV.h"

#include "Erro.h"
#include "Formatos.h"
#include "GravaLog.h"
#include "Mensagens.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ortaga;
using namespace ortaga::pos;

std::optional<Currency> lerValor(const QString& texto) {
    QString t = texto.trimmed();
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    if (t.isEmpty())
        return Currency();
    return Currency::parse(t);
}

namespace {

QHBoxLayout* botoes(QPushButton* a, QPushButton* b) {
    auto* l = new QHBoxLayout;
    l->addStretch();
    l->addWidget(a);
    l->addWidget(b);
    return l;
}

} // namespace

TfrmAbreCaixa::TfrmAbreCaixa(Conexao& conexao, int usuario, QWidget* parent)
    : QDialog(parent), m_conexao(conexao), m_usuario(usuario) {
    setObjectName(QStringLiteral("frmAbreCaixa"));
    setWindowTitle(QStringLiteral("Abertura de Caixa"));
    cbConta = new QComboBox(this);
    for (const ContaCaixa& c : Caixas(conexao).caixasLivres())
        cbConta->addItem(c.descricao, c.codigo);
    edtValor = new QLineEdit(QStringLiteral("0,00"), this);
    btnAbrir = new QPushButton(QStringLiteral("Abrir Caixa"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Caixa:"), cbConta);
    form->addRow(QStringLiteral("Valor de abertura:"), edtValor);
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addLayout(botoes(btnAbrir, btnCancelar));
    connect(btnAbrir, &QPushButton::clicked, this, &TfrmAbreCaixa::btnAbrirClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmAbreCaixa::btnAbrirClick() {
    if (cbConta->currentIndex() < 0) {
        Mensagens::atencao(QStringLiteral("Selecione o caixa!"));
        return;
    }
    const std::optional<Currency> valor = lerValor(edtValor->text());
    if (!valor || *valor < Currency()) {
        Mensagens::atencao(QStringLiteral("Valor de abertura inválido!"));
        edtValor->setFocus();
        return;
    }
    try {
        aberto = Caixas(m_conexao).abrirCaixa(cbConta->currentData().toInt(), m_usuario, *valor);
        accept();
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -7: ") + e.mensagem());
        Mensagens::erro(QStringLiteral("Erro ao abrir caixa!\r\n") + e.mensagem() +
                        QStringLiteral("\r\nEntre em contato com o suporte técnico"));
    }
}

TFrmSuprimento_Sangria::TFrmSuprimento_Sangria(Conexao& conexao, const CaixaAberto& caixa, int usuario,
                                               const QString& vTipo, QWidget* parent)
    : QDialog(parent), m_conexao(conexao), m_caixa(caixa), m_usuario(usuario),
      m_suprimento(vTipo == QLatin1String("2")) {
    setObjectName(QStringLiteral("FrmSuprimento_Sangria"));
    setWindowTitle(m_suprimento ? QStringLiteral("Suprimento") : QStringLiteral("Retirada"));
    edtValor = new QLineEdit(QStringLiteral("0,00"), this);
    edtHistorico =
        new QLineEdit(m_suprimento ? QStringLiteral("SUPRIMENTO") : QStringLiteral("RETIRADA"), this);
    edtHistorico->setMaxLength(100);
    btnGravar = new QPushButton(QStringLiteral("Gravar"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Valor:"), edtValor);
    form->addRow(QStringLiteral("Histórico:"), edtHistorico);
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addLayout(botoes(btnGravar, btnCancelar));
    connect(btnGravar, &QPushButton::clicked, this, &TFrmSuprimento_Sangria::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmSuprimento_Sangria::btnGravarClick() {
    const std::optional<Currency> valor = lerValor(edtValor->text());
    if (!valor) {
        Mensagens::atencao(QStringLiteral("Valor inválido!"));
        return;
    }
    try {
        Caixas(m_conexao).lancarMovimento(m_caixa, m_usuario, m_suprimento, *valor, edtHistorico->text());
        accept();
    } catch (const Erro& e) {
        Mensagens::atencao(e.mensagem());
    }
}

TfrmResumoCaixa::TfrmResumoCaixa(Conexao& conexao, const CaixaAberto& caixa, bool VwResumo, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmResumoCaixa"));
    const ResumoCaixa resumo = Caixas(conexao).resumo(caixa.codigo, caixa.lote);
    grade = new QTableWidget(static_cast<int>(resumo.movimentos.size()), 5, this);
    grade->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Hora"),
                                      QStringLiteral("Histórico"), QStringLiteral("Entrada"),
                                      QStringLiteral("Saída")});
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    for (int i = 0; i < resumo.movimentos.size(); ++i) {
        const MovimentoCaixa& m = resumo.movimentos[i];
        const QStringList celulas{formatarData(m.data), formatarHora(m.hora), m.historico,
                                  m.entrada.toBrazilian(2), m.saida.toBrazilian(2)};
        for (int c = 0; c < celulas.size(); ++c)
            grade->setItem(i, c, new QTableWidgetItem(celulas[c]));
    }
    lblEntradas = new QLabel(QStringLiteral("Entradas: ") + resumo.entradas.toBrazilian(2), this);
    lblSaidas = new QLabel(QStringLiteral("Saídas: ") + resumo.saidas.toBrazilian(2), this);
    lblSaldo = new QLabel(QStringLiteral("Saldo: ") + resumo.saldo().toBrazilian(2), this);
    btnFechar = new QPushButton(QStringLiteral("Fechar Caixa"), this);
    btnFechar->setVisible(!VwResumo);
    btnSair = new QPushButton(VwResumo ? QStringLiteral("Sair") : QStringLiteral("Cancelar"), this);
    auto* totais = new QHBoxLayout;
    totais->addWidget(lblEntradas);
    totais->addWidget(lblSaidas);
    totais->addWidget(lblSaldo);
    auto* l = new QVBoxLayout(this);
    l->addWidget(grade);
    l->addLayout(totais);
    l->addLayout(botoes(btnFechar, btnSair));
    resize(640, 420);
    connect(btnFechar, &QPushButton::clicked, this, [this] {
        podeFecharCaixa = true;
        accept();
    });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}
