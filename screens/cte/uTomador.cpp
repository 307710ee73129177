#include "uTomador.h"

#include "CadastrosCTe.h"
#include "Mensagens.h"
#include "Rotinas.h"
#include "TelasCTeInterno.h"
#include "uContas.h" // imprimirListaFinanceira

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using ortaga::Mensagens;
using namespace ortaga::cte_docs;

TfrmCadastroEnderecoCTe::TfrmCadastroEnderecoCTe(ortaga::Contexto& contexto,
                                                 std::unique_ptr<CadastroComEndereco> c, QWidget* parent)
    : TfrmListaEdicao(contexto, std::move(c), parent) {
    m_endereco = static_cast<CadastroComEndereco*>(m_cadastro.get());
    lista->definirCores(QColor(231, 236, 241), QColor(245, 248, 250), QColor(192, 192, 192), Qt::black, true);
    semBotao(BtnExcluir);
    btnGravar->setText(QStringLiteral("F5 | Gravar"));
    colunaInicial = 0;
}

void TfrmCadastroEnderecoCTe::montarEndereco(QFormLayout* f, const QString& colunaCodigoCidade,
                                             const QString& colunaCidade, const QString& colunaPessoa) {
    m_colunaCodigoCidade = colunaCodigoCidade;
    m_colunaCidade = colunaCidade;
    m_colunaPessoa = colunaPessoa;
    edtEndereco = campo(pnlCampos, "edtEndereco", 50);
    edtNumero = campo(pnlCampos, "edtNumero", 10);
    edtBairro = campo(pnlCampos, "edtBairro", 35);
    edtCEP = campo(pnlCampos, "edtCEP", 10);
    TEditMascaraCEP(edtCEP);
    cidade = new ortaga::forms::SeletorCidade(pnlCampos);
    cidade->setObjectName(QStringLiteral("cidade"));
    cbUF = ortaga::forms::novaListaUF(pnlCampos);
    cbUF->setObjectName(QStringLiteral("cbUF"));
    edtCNPJ = campo(pnlCampos, "edtCNPJ", 18);
    TEditMascaraCPFCNPJ(edtCNPJ);
    edtIE = campo(pnlCampos, "edtIE", 20);
    cbPessoa = new QComboBox(pnlCampos);
    cbPessoa->setObjectName(QStringLiteral("cbPessoa"));
    for (const QString& p : {ortaga::pessoas::Fisica, ortaga::pessoas::Juridica})
        cbPessoa->addItem(p, p);
    btnCEP = new QPushButton(QStringLiteral("Pesquisar CEP"), pnlCampos);
    btnCEP->setObjectName(QStringLiteral("btnCEP"));
    btnCNPJ = new QPushButton(QStringLiteral("Pesquisar Pessoa Jurídica"), pnlCampos);
    btnCNPJ->setObjectName(QStringLiteral("btnCNPJ"));
    for (QPushButton* b : {btnCEP, btnCNPJ}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::ClickFocus); // skipped by Tab
    }

    f->addRow(QStringLiteral("Endereço"), edtEndereco);
    f->addRow(QStringLiteral("Número"), edtNumero);
    f->addRow(QStringLiteral("Bairro"), edtBairro);
    auto* cep = new QHBoxLayout;
    cep->addWidget(edtCEP);
    cep->addWidget(btnCEP);
    f->addRow(QStringLiteral("F2 | CEP"), cep);
    f->addRow(QStringLiteral("Cidade"), cidade);
    f->addRow(QStringLiteral("UF"), cbUF);
    auto* doc = new QHBoxLayout;
    doc->addWidget(edtCNPJ);
    doc->addWidget(btnCNPJ);
    f->addRow(QStringLiteral("F2 | CPF/CNPJ"), doc);
    f->addRow(QStringLiteral("RG/IE"), edtIE);
    f->addRow(QStringLiteral("Pessoa"), cbPessoa);

    campos.texto(edtEndereco, QStringLiteral("ENDERECO"));
    campos.texto(edtNumero, QStringLiteral("NUMERO"));
    campos.texto(edtBairro, QStringLiteral("BAIRRO"));
    campos.texto(edtCEP, QStringLiteral("CEP"));
    campos.texto(cidade->edtCodigo, colunaCodigoCidade);
    campos.lista(cbUF, QStringLiteral("UF"));
    campos.texto(edtCNPJ, QStringLiteral("CNPJ"));
    campos.texto(edtIE, QStringLiteral("IE"));
    campos.lista(cbPessoa, colunaPessoa);

    // The city chosen names the row's city; the state stays as it is.
    connect(cidade, &ortaga::forms::SeletorCidade::alterada, this, [this] {
        if (m_estado != Estado::Navegando)
            m_registro.definir(m_colunaCidade, cidade->nome());
    });
    connect(cbUF, &QComboBox::currentIndexChanged, this, [this] { filtrarCidades(); });
    connect(btnCEP, &QPushButton::clicked, this, [this] { btnCEPClick(); });
    connect(btnCNPJ, &QPushButton::clicked, this, [this] { btnCNPJClick(); });
    teclaEm(Qt::Key_F2, edtCEP, [this] { btnCEPClick(); });
    teclaEm(Qt::Key_F2, edtCNPJ, [this] { btnCNPJClick(); });
}

void TfrmCadastroEnderecoCTe::PosOnShow() {
    m_cidades = cidadesCTe(contexto().conexao());
    filtrarCidades();
    TfrmListaEdicao::PosOnShow();
}

void TfrmCadastroEnderecoCTe::filtrarCidades() {
    const QString uf = cbUF->currentText().trimmed();
    QList<ortaga::CidadeIBGE> doEstado;
    for (const ortaga::CidadeIBGE& c : std::as_const(m_cidades))
        if (uf.isEmpty() || c.uf == uf)
            doEstado << c;
    const QString codigo = cidade->edtCodigo->text();
    cidade->carregar(doEstado);
    cidade->definir(codigo);
}

void TfrmCadastroEnderecoCTe::bbNovoClick() {
    TfrmListaEdicao::bbNovoClick();
    if (m_estado != Estado::Navegando) {
        cidade->definir(m_registro.valor(m_colunaCodigoCidade));
        filtrarCidades();
    }
}

void TfrmCadastroEnderecoCTe::bbAlterarClick() {
    TfrmListaEdicao::bbAlterarClick();
    if (m_estado != Estado::Navegando) {
        cidade->definir(m_registro.valor(m_colunaCodigoCidade));
        filtrarCidades();
    }
}

void TfrmCadastroEnderecoCTe::aplicar(const ortaga::Registro& valores) {
    campos.ler(m_registro);
    for (const QString& coluna : valores.colunas())
        if (valores.contem(coluna))
            m_registro.definir(coluna, valores.valor(coluna));
    campos.escrever(m_registro);
    cidade->definir(m_registro.valor(m_colunaCodigoCidade));
    filtrarCidades();
}

void TfrmCadastroEnderecoCTe::btnCEPClick() {
    if (m_estado == Estado::Navegando)
        return;
    btnCEP->setEnabled(false);
    try {
        ortaga::pessoas::TOrtaCEP cep;
        const auto valores = m_endereco->porCep(cep, edtCEP->text());
        if (!valores)
            Mensagens::simples(QStringLiteral("Nenhum Endereço encontrado"));
        else
            aplicar(*valores);
    } catch (const ortaga::Erro& e) {
        Mensagens::simples(e.mensagem());
    }
    btnCEP->setEnabled(true);
}

void TfrmCadastroEnderecoCTe::btnCNPJClick() {
    if (m_estado == Estado::Navegando)
        return;
    btnCNPJ->setEnabled(false);
    try {
        TDMRotinas rotinas;
        aplicar(m_endereco->porCnpj(rotinas, cbPessoa->currentData().toString(), edtCNPJ->text()));
    } catch (const ortaga::Erro& e) {
        Mensagens::erro(e.mensagem());
    }
    btnCNPJ->setEnabled(true);
}

void TfrmCadastroEnderecoCTe::btnCancelarClick() {
    if (m_estado != Estado::Navegando && !perguntaSaida.isEmpty() && !Mensagens::confirmacao(perguntaSaida))
        return;
    TfrmListaEdicao::btnCancelarClick();
}

void TfrmCadastroEnderecoCTe::btnImpClick() {
    if (lista->quantidade() == 0) {
        Mensagens::informacao(QStringLiteral("Informações não encontradas!"));
        return;
    }
    btnImp->setEnabled(false);
    try {
        imprimirListaFinanceira(*this, modelo, datasetModelo, lista->colunas(), lista->registros(),
                                camposModelo);
    } catch (const std::exception& e) {
        mostrarFalha(e);
    }
    btnImp->setEnabled(true);
}

// ---------------------------------------------------------------------------------------------------------

TfrmTomador::TfrmTomador(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmCadastroEnderecoCTe(
          contexto, std::make_unique<CadastroTomadores>(contexto.conexao(), contexto.sessao()), parent) {
    setObjectName(QStringLiteral("frmTomador"));
    setWindowTitle(QStringLiteral("Tomador de Serviço"));
    lista->definirColunas({{QStringLiteral("CODIGO"), QStringLiteral("Código"), ColunaLista::Busca::Numero},
                           {QStringLiteral("RAZAO"), QStringLiteral("Tomador"), ColunaLista::Busca::Inicio}});
    lista->edtLoc->setMaxLength(35);

    edtCodigo = campo(pnlCampos, "edtCodigo", 11);
    edtCodigo->setReadOnly(true);
    edtCodigo->setFocusPolicy(Qt::NoFocus);
    edtRazao = campo(pnlCampos, "edtRazao", 50);
    edtFantasia = campo(pnlCampos, "edtFantasia", 50);
    auto* f = new QFormLayout(pnlCampos);
    f->addRow(QStringLiteral("Código"), edtCodigo);
    f->addRow(QStringLiteral("Razão"), edtRazao);
    f->addRow(QStringLiteral("Fantasia"), edtFantasia);
    campos.texto(edtCodigo, QStringLiteral("CODIGO"));
    campos.texto(edtRazao, QStringLiteral("RAZAO"));
    campos.texto(edtFantasia, QStringLiteral("FANTASIA"));
    montarEndereco(f, QStringLiteral("CODMUN"), QStringLiteral("MUNICIPIO"), QStringLiteral("TIPO"));
    focoEdicao = edtRazao;
    perguntaSaida = QStringLiteral("Tem Certeza de que deseja sair do cadastro de Tomador?");
    modelo = QStringLiteral("RelTomador.fr3");
    datasetModelo = QStringLiteral("frxDBTomador");
    camposModelo = {"CODIGO", "RAZAO",     "FANTASIA", "ENDERECO", "NUMERO",
                    "BAIRRO", "MUNICIPIO", "UF",       "CNPJ",     "IE"};

    Habilitacoes(QStringLiteral("MnTomador"));
    Botoes();
}
