#include "uCadPessoaRapido.h"

#include "ConsultaCep.h"
#include "Mensagens.h"
#include "Modal.h"
#include "uListaEdicao.h"
#include "ufuncoes.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using ortaga::Mensagens;
using namespace ortaga::pessoas;

TfrmCadPessoaRapido::TfrmCadPessoaRapido(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent),
      m_cadastro(std::make_unique<CadastroPessoaRapida>(contexto.conexao(), contexto.sessao())),
      m_pessoas(contexto.servico<ortaga::pessoas::ServicoPessoas>().pessoas()) {
    setObjectName(QStringLiteral("frmCadPessoaRapido"));
    setWindowTitle(QStringLiteral("Cadastro de Cliente"));
    confirmacaoSaida = QStringLiteral("Tem certeza de que deseja sair da tela?");
    const auto edit = [this](const char* nome, int largura) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setMaxLength(largura);
        return e;
    };
    edtCodigo = edit("edtCodigo", 10);
    edtCodigo->setReadOnly(true);
    edtRazao = edit("edtRazao", 100);
    edtFantasia = edit("edtFantasia", 50);
    edtCEP = new QLineEdit(this);
    edtCEP->setObjectName(QStringLiteral("edtCEP"));
    edtCEP->setInputMask(QStringLiteral("99.999-999;_"));
    edtEndereco = edit("edtEndereco", 50);
    edtNumero = edit("edtNumero", 10);
    edtBairro = edit("edtBairro", 35);
    edtComplemento = edit("edtComplemento", 50);
    cidade = new ortaga::forms::SeletorCidade(this);
    cbUF = ortaga::forms::novaListaUF(this);
    cbUF->setObjectName(QStringLiteral("cbUF"));
    btnCEP = new QPushButton(QStringLiteral("Pesquisar CEP"), this);
    btnCEP->setObjectName(QStringLiteral("btnCEP"));
    edtCelular = new QLineEdit(this);
    edtCelular->setObjectName(QStringLiteral("edtCelular"));
    edtCelular->setInputMask(QStringLiteral("(99)99999-9999;_"));
    btnSalvar = new QPushButton(QStringLiteral("F5 | Salvar"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnSair = new QPushButton(QStringLiteral("Esc | Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    for (QPushButton* b : {btnCEP, btnSalvar, btnSair})
        b->setAutoDefault(false);

    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Código"), edtCodigo);
    f->addRow(QStringLiteral("Nome"), edtRazao);
    f->addRow(QStringLiteral("Apelido"), edtFantasia);
    f->addRow(QStringLiteral("F2 | CEP"), edtCEP);
    f->addRow(QStringLiteral("Endereço"), edtEndereco);
    f->addRow(QStringLiteral("Número"), edtNumero);
    f->addRow(QStringLiteral("Bairro"), edtBairro);
    f->addRow(QStringLiteral("Complemento"), edtComplemento);
    f->addRow(QStringLiteral("Código"), cidade);
    f->addRow(QStringLiteral("UF"), cbUF);
    f->addRow(QString(), btnCEP);
    f->addRow(QStringLiteral("Celular"), edtCelular);
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(btnSalvar);
    h->addWidget(btnSair);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addLayout(h);

    m_textos = {{edtRazao, &Pessoa::razao},
                {edtFantasia, &Pessoa::fantasia},
                {edtCEP, &Pessoa::cep},
                {edtEndereco, &Pessoa::endereco},
                {edtNumero, &Pessoa::numero},
                {edtBairro, &Pessoa::bairro},
                {edtComplemento, &Pessoa::complemento},
                {edtCelular, &Pessoa::celular1}};
    for (const auto& [e, campo] : m_textos)
        connect(e, &QLineEdit::textEdited, this, [this] { m_sujo = true; });
    connect(cbUF, &QComboBox::activated, this, [this] { m_sujo = true; });
    connect(cidade, &ortaga::forms::SeletorCidade::alterada, this, [this] {
        if (cidade->localizada())
            m_municipio = cidade->nome();
        m_sujo = true;
    });
    connect(edtFantasia, &QLineEdit::editingFinished, this, [this] {
        if (edtFantasia->text().trimmed().isEmpty())
            edtFantasia->setText(edtRazao->text().left(50));
    });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { fecharSemPerguntar(); });
    connect(btnCEP, &QPushButton::clicked, this, [this] { btnCEPClick(); });
    teclaBotao(Qt::Key_F5, btnSalvar);
    teclaEm(Qt::Key_F2, edtCEP, [this] { btnCEP->click(); });
}

TfrmCadPessoaRapido::~TfrmCadPessoaRapido() = default;

TRetornoCadastro TfrmCadPessoaRapido::abrir(ortaga::Contexto& contexto, const QVariant& codigo,
                                            const QString& celular, QWidget* parent) {
    TfrmCadPessoaRapido tela(contexto, parent);
    return tela.abrir(codigo, celular);
}

TRetornoCadastro TfrmCadPessoaRapido::abrir(const QVariant& codigo, const QString& celular) {
    const auto encontrada = codigo.isNull() ? std::nullopt : m_cadastro->lerPessoa(codigo.toInt());
    if (encontrada) {
        m_chave = codigo;
        escrever(*encontrada);
    } else {
        Pessoa nova = m_cadastro->novaPessoa();
        nova.celular1 = ortaga::ApenasDigitos(celular).left(14);
        m_chave = QVariant();
        escrever(nova);
    }
    ortaga::forms::executarModal(*this);
    return FRetornoCadastro;
}

void TfrmCadPessoaRapido::escrever(const Pessoa& p) {
    m_registro = p;
    edtCodigo->setText(QString::number(p.codigo));
    for (const auto& [e, campo] : m_textos)
        e->setText(p.*campo);
    cbUF->setCurrentIndex(p.uf.isNull() ? -1 : cbUF->findData(p.uf.trimmed()));
    m_municipio = p.municipio;
    if (cidade->cbCidade->count() > 0)
        cidade->definir(p.codMun);
    else
        cidade->edtCodigo->setText(QString::number(p.codMun));
}

void TfrmCadPessoaRapido::PosOnShow() {
    cidade->carregar(m_pessoas.cidades());
    cidade->definir(m_registro.codMun);
    edtRazao->setFocus();
}

Pessoa TfrmCadPessoaRapido::pessoaTela() const {
    Pessoa p = m_registro;
    for (const auto& [e, campo] : m_textos)
        p.*campo = e->text();
    if (cbUF->currentIndex() >= 0)
        p.uf = cbUF->currentData().toString();
    p.codMun = cidade->codigo();
    p.municipio = cidade->localizada() ? cidade->nome() : m_municipio;
    if (!m_chave.isNull())
        p.codigo = m_chave.toInt();
    return p;
}

QWidget* TfrmCadPessoaRapido::editor(CampoPessoa campo) const {
    switch (campo) {
    case CampoPessoa::Razao:
        return edtRazao;
    case CampoPessoa::Fantasia:
        return edtFantasia;
    case CampoPessoa::Endereco:
        return edtEndereco;
    case CampoPessoa::Numero:
        return edtNumero;
    case CampoPessoa::Bairro:
        return edtBairro;
    case CampoPessoa::Cidade:
        return cidade->edtCodigo;
    case CampoPessoa::Cep:
        return edtCEP;
    case CampoPessoa::Uf:
        return cbUF;
    default:
        return nullptr;
    }
}

void TfrmCadPessoaRapido::btnSalvarClick() {
    if (!m_chave.isNull() && !m_sujo) {
        accept();
        return;
    }
    edtRazao->setFocus();
    const Pessoa p = pessoaTela();
    const Verificacao v = m_pessoas.verificarRapida(
        p, [](const QString& pergunta) { return Mensagens::confirmacao(pergunta); });
    if (v.tipo == Verificacao::Tipo::Desistiu)
        return;
    try {
        if (!v.ok())
            recusar(v);
        FRetornoCadastro.Identificador = m_cadastro->gravar(p, m_chave.isNull());
        FRetornoCadastro.Alterado = true;
    } catch (const ortaga::ErroCampo& e) {
        mostrarMensagem(e.tipo(), e.mensagem());
        if (QWidget* w = editor(campoPessoa(e.campo())))
            w->setFocus();
        return;
    } catch (const ortaga::Erro& e) {
        Mensagens::erro(e.mensagem());
        return;
    }
    accept();
}

void TfrmCadPessoaRapido::btnCEPClick() {
    btnCEP->setEnabled(false);
    try {
        TOrtaCEP cep;
        const auto valores =
            valoresPorCep(cep, edtCEP->text(), ColunasPessoa, [this](const QString& n, const QString& uf) {
                return m_pessoas.codigoIbge(n, uf);
            });
        if (!valores) {
            edtCEP->setFocus();
            Mensagens::informacao(QStringLiteral("Nenhum endereço encontrado!"));
        } else {
            const QVariant chave = m_chave;
            escrever(comValores(pessoaTela(), *valores));
            m_chave = chave;
            m_sujo = true;
            if (!cidade->localizada())
                Mensagens::atencao(
                    QStringLiteral("Cidade não localizada\r\nEntre em contato com o suporte técnico!"));
            edtEndereco->setFocus();
        }
    } catch (const ortaga::Erro& e) {
        Mensagens::simples(e.mensagem());
    }
    btnCEP->setEnabled(true);
}
