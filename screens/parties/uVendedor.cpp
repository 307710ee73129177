#include "uVendedor.h"

#include "Cadastros.h"
#include "ListasPessoas.h"
#include "Mensagens.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

using ortaga::Mensagens;

TfrmVendedor::TfrmVendedor(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmListaEdicao(
          contexto,
          std::make_unique<ortaga::pessoas::CadastroVendedores>(contexto.conexao(), contexto.sessao()),
          parent) {
    setObjectName(QStringLiteral("frmVendedor"));
    setWindowTitle(QStringLiteral("Vendedores"));
    lista->definirColunas({{QStringLiteral("CODIGO"), QStringLiteral("Código"), ColunaLista::Busca::Numero},
                           {QStringLiteral("NOME"), QStringLiteral("Nome"), ColunaLista::Busca::Inicio}});
    lista->definirCores(corBGR(0xF1ECE7), corBGR(0xFAF8F5), QColor(192, 192, 192), Qt::black, true);
    semBotao(BtnExcluir);
    btnGravar->setText(QStringLiteral("F5 | Gravar"));
    btnCancelar->setText(QStringLiteral("Esc | Sair"));

    edtCodigo = new QLineEdit(pnlCampos);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setReadOnly(true);
    edtNome = new QLineEdit(pnlCampos);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setMaxLength(40);
    ckAtivo = new QCheckBox(QStringLiteral("Ativo"), pnlCampos);
    ckAtivo->setObjectName(QStringLiteral("ckAtivo"));
    const auto comissao = [this](const char* nome) {
        auto* e = new QLineEdit(pnlCampos);
        e->setObjectName(QLatin1String(nome));
        e->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("-?[0-9.]{0,16},?[0-9]{0,2}")), e));
        return e;
    };
    edtCMA = comissao("edtCMA");
    edtCMP = comissao("edtCMP");
    auto* f = new QFormLayout(pnlCampos);
    f->addRow(QStringLiteral("Código"), edtCodigo);
    f->addRow(QStringLiteral("Nome"), edtNome);
    f->addRow(ckAtivo);
    f->addRow(QStringLiteral("Comissão à vista (%)"), edtCMA);
    f->addRow(QStringLiteral("Comissão à prazo (%)"), edtCMP);
    campos.texto(edtCodigo, QStringLiteral("CODIGO"));
    campos.texto(edtNome, QStringLiteral("NOME"));
    campos.marca(ckAtivo, QStringLiteral("ATIVO"));
    campos.numero(edtCMA, QStringLiteral("CMA"), 2);
    campos.numero(edtCMP, QStringLiteral("CMP"), 2);
    focoEdicao = edtNome;
    colunaInicial = 1;
    Habilitacoes(QStringLiteral("MNVendedores"));
    Botoes();
}

void TfrmVendedor::btnImpClick() {
    btnImp->setEnabled(false);
    try {
        ortaga::forms::imprimirLista(
            QStringLiteral("RelVendedores"), QStringLiteral("frxDBVendedor"),
            {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("CMA"), QStringLiteral("CMP"),
             QStringLiteral("EMPRESA"), QStringLiteral("ATIVO")},
            {QStringLiteral("CMA"), QStringLiteral("CMP")}, lista->registros(), QString(), contexto(), this);
    } catch (const std::exception& e) {
        mostrarFalha(e);
    }
    btnImp->setEnabled(true);
}
