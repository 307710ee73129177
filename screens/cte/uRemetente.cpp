#include "uRemetente.h"

#include "Mensagens.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>

using ortaga::Mensagens;
using namespace ortaga::cte_docs;

TfrmParteCTe::TfrmParteCTe(ortaga::Contexto& contexto, CadastroPartesCTe::Papel papel, QWidget* parent)
    : TfrmCadastroEnderecoCTe(
          contexto, std::make_unique<CadastroPartesCTe>(contexto.conexao(), contexto.sessao(), papel),
          parent) {
    lista->definirColunas({{QStringLiteral("CODIGO"), QStringLiteral("Código"), ColunaLista::Busca::Numero},
                           {QStringLiteral("NOME"), QStringLiteral("Nome"),
                            papel == CadastroPartesCTe::Papel::Destinatario ? ColunaLista::Busca::Pesquisa
                                                                            : ColunaLista::Busca::Inicio}});
    lista->edtLoc->setMaxLength(35);
    // Only digits while the code column is chosen.
    connect(lista, &PainelLista::dadosMudaram, lista, [this] {
        const bool codigo = lista->idx == 0;
        if (codigo && !lista->edtLoc->validator())
            lista->edtLoc->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), lista->edtLoc));
        else if (!codigo && lista->edtLoc->validator())
            lista->edtLoc->setValidator(nullptr);
    });

    edtCodigo = new QLineEdit(pnlCampos);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setReadOnly(true);
    edtCodigo->setFocusPolicy(Qt::NoFocus);
    edtNome = new QLineEdit(pnlCampos);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setMaxLength(50);
    auto* f = new QFormLayout(pnlCampos);
    f->addRow(QStringLiteral("Código"), edtCodigo);
    f->addRow(QStringLiteral("Nome / Proprietário"), edtNome);
    campos.texto(edtCodigo, QStringLiteral("CODIGO"));
    campos.texto(edtNome, QStringLiteral("NOME"));
    montarEndereco(f, QStringLiteral("ID_CIDADE"), QStringLiteral("CIDADE"), QStringLiteral("PESSOA"));
    focoEdicao = cbPessoa;
    camposModelo = {"CODIGO", "NOME", "PESSOA", "CNPJ", "IE", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "UF"};
    tecla(
        Qt::Key_Delete, Qt::ControlModifier, [this] { excluirAtual(); }, tabLista);
}

void TfrmParteCTe::excluirAtual() {
    if (lista->quantidade() == 0)
        return;
    if (!direitos.excluir) {
        Mensagens::informacao(QStringLiteral("Você não tem permissão para excluir este registro!"));
        return;
    }
    if (!Mensagens::confirmacao(confirmacaoExclusao))
        return;
    try {
        m_cadastro->excluir(lista->chaveAtual());
    } catch (const std::exception& e) {
        return mostrarFalha(e);
    }
    lista->localiza();
}

TfrmRemetente::TfrmRemetente(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmParteCTe(contexto, CadastroPartesCTe::Papel::Remetente, parent) {
    setObjectName(QStringLiteral("frmRemetente"));
    setWindowTitle(QStringLiteral("Remetente"));
    ckContribuinte = new QCheckBox(QStringLiteral("Contribuinte"), pnlCampos);
    ckContribuinte->setObjectName(QStringLiteral("ckContribuinte"));
    static_cast<QFormLayout*>(pnlCampos->layout())->addRow(QString(), ckContribuinte);
    campos.marca(ckContribuinte, QStringLiteral("CONTRIBUINTE"));
    perguntaSaida = QStringLiteral("Tem Certeza de que deseja sair do cadastro de Remetente?");
    modelo = QStringLiteral("RelRemetente.fr3");
    datasetModelo = QStringLiteral("frxDBRemetente");
    Habilitacoes(QStringLiteral("MnRemetente"));
    Botoes();
}

TfrmDestinatario::TfrmDestinatario(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmParteCTe(contexto, CadastroPartesCTe::Papel::Destinatario, parent) {
    setObjectName(QStringLiteral("frmDestinatario"));
    setWindowTitle(QStringLiteral("Destinatario"));
    perguntaSaida = QStringLiteral("Tem Certeza de que deseja sair do cadastro de Destinatário?");
    modelo = QStringLiteral("RelDestinatario.fr3");
    datasetModelo = QStringLiteral("frxDBDestinatario");
    Habilitacoes(QStringLiteral("MnDestinatario"));
    Botoes();
}
