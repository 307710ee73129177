#include "SATClass.h"

#include "OrtaSAT.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ortaga::fiscal::sat {

namespace {

int inteiro(const QString& s) {
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : 0;
}

bool quatroDigitos(const QString& s) {
    static const QRegularExpression re(QStringLiteral("^[0-9]{4}$"));
    return re.match(s).hasMatch();
}

} // namespace

// ---- Answer ----

void TOrtaSATResposta::Clear() {
    numeroSessao = 0;
    codigoDeRetorno = 0;
    codigoDeErro = 0;
    mensagemRetorno.clear();
    codigoSEFAZ = 0;
    mensagemSEFAZ.clear();
    RetornoLst.clear();
    m_retornoStr.clear();
}

void TOrtaSATResposta::SetRetornoStr(const QString& resposta) {
    Clear();
    m_retornoStr = resposta;
    if (!resposta.isEmpty())
        RetornoLst = resposta.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    const qsizetype n = RetornoLst.size();
    if (n >= 2) {
        numeroSessao = inteiro(RetornoLst[0]);
        codigoDeRetorno = inteiro(RetornoLst[1]);
    }
    qsizetype k = 2;
    if (n >= 3 && quatroDigitos(RetornoLst[2].trimmed())) {
        codigoDeErro = RetornoLst[2].trimmed().toInt();
        k = 3;
    }
    if (n > k + 2) {
        mensagemRetorno = RetornoLst[k].trimmed();
        codigoSEFAZ = inteiro(RetornoLst[k + 1]);
        mensagemSEFAZ = RetornoLst[k + 2].trimmed();
    } else {
        mensagemRetorno = resposta;
    }
}

// ---- Status ----

QDateTime dataHoraSat(const QString& texto) {
    const QString t = texto.trimmed();
    static const QRegularExpression re(QStringLiteral("^[0-9]{14}$"));
    if (!re.match(t).hasMatch())
        return {};
    const QDate d(t.mid(0, 4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt());
    const QTime h(t.mid(8, 2).toInt(), t.mid(10, 2).toInt(), t.mid(12, 2).toInt());
    if (!d.isValid() || !h.isValid())
        return {};
    return QDateTime(d, h);
}

void TOrtaSATStatus::Clear() {
    *this = TOrtaSATStatus();
}

void TOrtaSATStatus::Preencher(const QStringList& c) {
    const auto campo = [&](qsizetype i) { return i < c.size() ? c[i].trimmed() : QString(); };
    NSERIE = campo(5);
    LAN_MAC = campo(8);
    STATUS_LAN = StrToStatusLan(campo(13));
    NIVEL_BATERIA = StrToNivelBateria(campo(14));
    MT_TOTAL = campo(15);
    MT_USADA = campo(16);
    DH_ATUAL = dataHoraSat(campo(17));
    VER_SB = campo(18);
    VER_LAYOUT = campo(19);
    ULTIMO_CFe = campo(20);
    LISTA_INICIAL = campo(21);
    qsizetype i = 22;
    if (c.size() >= 28)
        LISTA_FINAL = campo(i++);
    DH_CFe = dataHoraSat(campo(i++));
    DH_ULTIMA = dataHoraSat(campo(i++));
    CERT_EMISSAO = dataHoraSat(campo(i++));
    CERT_VENCIMENTO = dataHoraSat(campo(i++));
    const QString estado = campo(i);
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    if (digitos.match(estado).hasMatch()) {
        const int n = estado.toInt();
        ESTADO_OPERACAO = (n >= 0 && n <= 4) ? static_cast<TOrtaSATEstadoOperacao>(n)
                                             : TOrtaSATEstadoOperacao::opDESBLOQUEADO;
    } else {
        ESTADO_OPERACAO = StrToEstadoOperacao(estado);
    }
}

namespace {
const char* const kStatusLan[] = {"CONECTADO", "NAO_CONECTADO"};
const char* const kBateria[] = {"ALTO", "MEDIO", "BAIXO"};
const char* const kEstado[] = {"DESBLOQUEADO", "BLOQUEIO_SEFAZ", "BLOQUEIO_CONTRIBUINTE", "BLOQUEIO_AUTONOMO",
                               "BLOQUEIO_DESATIVACAO"};

template <typename E, std::size_t N> E porTexto(const char* const (&textos)[N], const QString& s) {
    for (std::size_t i = 0; i < N; ++i)
        if (s.trimmed().compare(QLatin1String(textos[i]), Qt::CaseInsensitive) == 0)
            return static_cast<E>(i);
    return static_cast<E>(0);
}
} // namespace

QString TOrtaSATStatus::StatusLanToStr(TOrtaSATStatusLan v) {
    return QLatin1String(kStatusLan[static_cast<int>(v)]);
}

TOrtaSATStatusLan TOrtaSATStatus::StrToStatusLan(const QString& s) {
    return s.trimmed().toUpper() == QLatin1String("CONECTADO") ? TOrtaSATStatusLan::lanCONECTADO
                                                               : TOrtaSATStatusLan::lanNAO_CONECTADO;
}

TOrtaSATNivelBateria TOrtaSATStatus::StrToNivelBateria(const QString& s) {
    return porTexto<TOrtaSATNivelBateria>(kBateria, s);
}

QString TOrtaSATStatus::EstadoOperacaoToStr(TOrtaSATEstadoOperacao v) {
    return QLatin1String(kEstado[static_cast<int>(v)]);
}

TOrtaSATEstadoOperacao TOrtaSATStatus::StrToEstadoOperacao(const QString& s) {
    return porTexto<TOrtaSATEstadoOperacao>(kEstado, s);
}

// ---- Library policy ----

TPoliticaBibliotecaSAT TPoliticaBibliotecaSAT::Padrao() {
    return {
        {QStringLiteral("/usr/lib/sat"), QStringLiteral("/usr/local/lib/sat"), QStringLiteral("/opt/sat")},
        {}};
}

namespace {

// Owned by root or by the user running the program, and not writable by group or others.
bool seguro(const QString& caminho) {
    struct stat st {};
    if (::stat(QFile::encodeName(caminho).constData(), &st) != 0)
        return false;
    if (st.st_uid != 0 && st.st_uid != ::geteuid())
        return false;
    return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

QString verificarBibliotecaSAT(const QString& caminho, const TPoliticaBibliotecaSAT& politica) {
    if (caminho.isEmpty() || !QDir::isAbsolutePath(caminho))
        throw EOrtaSATErro(
            QStringLiteral("A biblioteca do SAT deve ser informada com o caminho completo: %1").arg(caminho));
    const QFileInfo info(caminho);
    const QString real = info.canonicalFilePath();
    if (real.isEmpty() || !QFileInfo(real).isFile())
        throw EOrtaSATErro(QStringLiteral("Arquivo não encontrado: ") + caminho);
    QString raiz;
    for (const QString& pasta : politica.PastasPermitidas) {
        const QString p = QDir(pasta).canonicalPath();
        if (!p.isEmpty() && real.startsWith(p + QLatin1Char('/'))) {
            raiz = p;
            break;
        }
    }
    if (raiz.isEmpty())
        throw EOrtaSATErro(QStringLiteral("A biblioteca do SAT está fora das pastas permitidas: %1\r\n"
                                          "Pastas permitidas: %2\r\n"
                                          "Para usar outra pasta, escolha a biblioteca pelo botão ao lado "
                                          "do campo em Sistema → Terminais, página SAT, ou acrescente a "
                                          "pasta a PastasBiblioteca na seção [SAT] do Configuracoes.ini.")
                               .arg(caminho, politica.PastasPermitidas.join(QStringLiteral("; "))));
    // The file and every folder from it up to the allowed one must be safe from other users.
    for (QString p = real; p.size() >= raiz.size(); p = QFileInfo(p).path()) {
        if (!seguro(p))
            throw EOrtaSATErro(
                QStringLiteral("A biblioteca do SAT ou sua pasta pode ser alterada por outros usuários: %1")
                    .arg(p));
        if (p == raiz)
            break;
    }
    if (!politica.Sha256.isEmpty()) {
        QFile f(real);
        if (!f.open(QIODevice::ReadOnly))
            throw EOrtaSATErro(QStringLiteral("Arquivo não encontrado: ") + caminho);
        QCryptographicHash h(QCryptographicHash::Sha256);
        h.addData(&f);
        if (h.result().toHex() != politica.Sha256.trimmed().toLower())
            throw EOrtaSATErro(
                QStringLiteral("A biblioteca do SAT não confere com a assinatura SHA-256 configurada: %1")
                    .arg(caminho));
    }
    return real;
}

// ---- Driver base ----

TOrtaSATClass::TOrtaSATClass(TOrtaSAT* owner) : fpOwner(owner) {
    if (!owner)
        throw EOrtaSATErro(QStringLiteral("Essa Classe deve ser instanciada por TOrtaSAT"));
}

TOrtaSATClass::~TOrtaSATClass() {
    liberarBiblioteca();
}

void TOrtaSATClass::UnLoadDLLFunctions() {
    liberarBiblioteca();
}

void TOrtaSATClass::liberarBiblioteca() {
    if (m_biblioteca) {
        ::dlclose(m_biblioteca);
        m_biblioteca = nullptr;
    }
}

void TOrtaSATClass::FunctionDetectLibSAT(const char* nome, void** referencia) {
    if (*referencia)
        return;
    const QString caminho = fpOwner->NomeDLL();
    const bool temPasta = caminho.contains(QLatin1Char('/')) || caminho.contains(QLatin1Char('\\'));
    if (temPasta && !QFileInfo::exists(caminho))
        throw EOrtaSATErro(QStringLiteral("Arquivo não encontrado: ") + caminho);
    const auto falha = [&] {
        *referencia = nullptr;
        return EOrtaSATErro(QStringLiteral("Erro ao carregar a função: %1 na Biblioteca: %2")
                                .arg(QLatin1String(nome), caminho));
    };
    if (!m_biblioteca) {
        const QString verificada = verificarBibliotecaSAT(caminho, fpOwner->PoliticaBiblioteca);
        m_biblioteca = ::dlopen(QFile::encodeName(verificada).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!m_biblioteca)
            throw falha();
    }
    *referencia = ::dlsym(m_biblioteca, nome);
    if (!*referencia)
        throw falha();
}

// ---- Library drivers ----

namespace {

#if defined(__i386__)
#define ORTAGA_STDCALL __attribute__((stdcall))
#else
#define ORTAGA_STDCALL // one calling convention on this architecture
#endif

template <TConvencaoChamada C> struct Tipos;

#define ORTAGA_TIPOS_SAT(CONV)                                                                               \
    using S = const char*;                                                                                   \
    using FnI = S(CONV*)(int);                                                                               \
    using FnIS = S(CONV*)(int, S);                                                                           \
    using FnISS = S(CONV*)(int, S, S);                                                                       \
    using FnISSS = S(CONV*)(int, S, S, S);                                                                   \
    using FnIISSI = S(CONV*)(int, int, S, S, int);                                                           \
    using FnISI = S(CONV*)(int, S, int);                                                                     \
    using FnISISS = S(CONV*)(int, S, int, S, S);

template <> struct Tipos<TConvencaoChamada::Cdecl> { ORTAGA_TIPOS_SAT() };
template <> struct Tipos<TConvencaoChamada::Stdcall> { ORTAGA_TIPOS_SAT(ORTAGA_STDCALL) };

// Table order: the binding order of the function set.
enum Funcao {
    fAssociarAssinatura,
    fAtivarSAT,
    fAtualizarSoftwareSAT,
    fBloquearSAT,
    fCancelarUltimaVenda,
    fComunicarCertificadoICPBRASIL,
    fConfigurarInterfaceDeRede,
    fConsultarNumeroSessao,
    fConsultarSAT,
    fConsultarStatusOperacional,
    fDesbloquearSAT,
    fEnviarDadosVenda,
    fExtrairLogs,
    fTesteFimAFim,
    fTrocarCodigoDeAtivacao,
    fConsultarUltimaSessaoFiscal
};

const char* const kNomes[] = {"AssociarAssinatura",
                              "AtivarSAT",
                              "AtualizarSoftwareSAT",
                              "BloquearSAT",
                              "CancelarUltimaVenda",
                              "ComunicarCertificadoICPBRASIL",
                              "ConfigurarInterfaceDeRede",
                              "ConsultarNumeroSessao",
                              "ConsultarSAT",
                              "ConsultarStatusOperacional",
                              "DesbloquearSAT",
                              "EnviarDadosVenda",
                              "ExtrairLogs",
                              "TesteFimAFim",
                              "TrocarCodigoDeAtivacao",
                              "ConsultarUltimaSessaoFiscal"};

// The library keeps the answer; copy it at once, never free it.
QByteArray copia(const char* r) {
    return r ? QByteArray(r) : QByteArray();
}

} // namespace

template <TConvencaoChamada C> TOrtaSATDinamico<C>::~TOrtaSATDinamico() {
    TOrtaSATDinamico::UnLoadDLLFunctions();
}

template <TConvencaoChamada C> QString TOrtaSATDinamico<C>::GetModeloStr() {
    return C == TConvencaoChamada::Cdecl ? QStringLiteral("satDinamico_cdecl")
                                         : QStringLiteral("satDinamico_stdcall");
}

template <TConvencaoChamada C> void TOrtaSATDinamico<C>::LoadDLLFunctions() {
    for (int i = 0; i < fConsultarUltimaSessaoFiscal; ++i)
        FunctionDetectLibSAT(kNomes[i], &m_fn[i]);
    try {
        FunctionDetectLibSAT(kNomes[fConsultarUltimaSessaoFiscal], &m_fn[fConsultarUltimaSessaoFiscal]);
    } catch (const EOrtaSATErro&) {
        m_fn[fConsultarUltimaSessaoFiscal] = nullptr; // optional
    }
}

template <TConvencaoChamada C> void TOrtaSATDinamico<C>::UnLoadDLLFunctions() {
    for (void*& f : m_fn)
        f = nullptr;
    liberarBiblioteca();
}

template <TConvencaoChamada C> QByteArray TOrtaSATDinamico<C>::codigo() const {
    return fpOwner->codigoDeAtivacao();
}

namespace {
template <typename Fn> Fn como(void* p) {
    if (!p)
        throw EOrtaSATErro(QStringLiteral("OrtaSAT não foi inicializado corretamente"));
    return reinterpret_cast<Fn>(p);
}
} // namespace

#define ORTAGA_SESSAO fpOwner->numeroSessao()

template <TConvencaoChamada C>
QByteArray TOrtaSATDinamico<C>::AssociarAssinatura(const QByteArray& cnpj, const QByteArray& assinatura) {
    const QByteArray cod = codigo();
    return copia(como<typename Tipos<C>::FnISSS>(m_fn[fAssociarAssinatura])(
        ORTAGA_SESSAO, cod.constData(), cnpj.constData(), assinatura.constData()));
}

template <TConvencaoChamada C>
QByteArray TOrtaSATDinamico<C>::AtivarSAT(int subComando, const QByteArray& cnpj, int cUF) {
    const QByteArray cod = codigo();
    return copia(como<typename Tipos<C>::FnIISSI>(m_fn[fAtivarSAT])(ORTAGA_SESSAO, subComando,
                                                                    cod.constData(), cnpj.constData(), cUF));
}

#define ORTAGA_SO_CODIGO(NOME)                                                                               \
    template <TConvencaoChamada C> QByteArray TOrtaSATDinamico<C>::NOME() {                                  \
        const QByteArray cod = codigo();                                                                     \
        return copia(como<typename Tipos<C>::FnIS>(m_fn[f##NOME])(ORTAGA_SESSAO, cod.constData()));          \
    }

ORTAGA_SO_CODIGO(AtualizarSoftwareSAT)
ORTAGA_SO_CODIGO(BloquearSAT)
ORTAGA_SO_CODIGO(ConsultarStatusOperacional)
ORTAGA_SO_CODIGO(DesbloquearSAT)
ORTAGA_SO_CODIGO(ExtrairLogs)
ORTAGA_SO_CODIGO(ConsultarUltimaSessaoFiscal)

#define ORTAGA_CODIGO_E_TEXTO(NOME)                                                                          \
    template <TConvencaoChamada C> QByteArray TOrtaSATDinamico<C>::NOME(const QByteArray& dados) {           \
        const QByteArray cod = codigo();                                                                     \
        return copia(como<typename Tipos<C>::FnISS>(m_fn[f##NOME])(ORTAGA_SESSAO, cod.constData(),           \
                                                                   dados.constData()));                      \
    }

ORTAGA_CODIGO_E_TEXTO(ComunicarCertificadoICPBRASIL)
ORTAGA_CODIGO_E_TEXTO(ConfigurarInterfaceDeRede)
ORTAGA_CODIGO_E_TEXTO(EnviarDadosVenda)
ORTAGA_CODIGO_E_TEXTO(TesteFimAFim)

template <TConvencaoChamada C>
QByteArray TOrtaSATDinamico<C>::CancelarUltimaVenda(const QByteArray& chave, const QByteArray& dados) {
    const QByteArray cod = codigo();
    return copia(como<typename Tipos<C>::FnISSS>(m_fn[fCancelarUltimaVenda])(
        ORTAGA_SESSAO, cod.constData(), chave.constData(), dados.constData()));
}

template <TConvencaoChamada C> QByteArray TOrtaSATDinamico<C>::ConsultarNumeroSessao(int cNumeroDeSessao) {
    const QByteArray cod = codigo();
    return copia(como<typename Tipos<C>::FnISI>(m_fn[fConsultarNumeroSessao])(ORTAGA_SESSAO, cod.constData(),
                                                                              cNumeroDeSessao));
}

template <TConvencaoChamada C> QByteArray TOrtaSATDinamico<C>::ConsultarSAT() {
    return copia(como<typename Tipos<C>::FnI>(m_fn[fConsultarSAT])(ORTAGA_SESSAO));
}

template <TConvencaoChamada C>
QByteArray TOrtaSATDinamico<C>::TrocarCodigoDeAtivacao(const QByteArray& codigoDado, int opcao,
                                                       const QByteArray& novo) {
    // A code given by the caller takes the place of the owner's.
    const QByteArray cod = codigoDado.isEmpty() ? codigo() : codigoDado;
    return copia(como<typename Tipos<C>::FnISISS>(m_fn[fTrocarCodigoDeAtivacao])(
        ORTAGA_SESSAO, cod.constData(), opcao, novo.constData(), novo.constData()));
}

template class TOrtaSATDinamico<TConvencaoChamada::Cdecl>;
template class TOrtaSATDinamico<TConvencaoChamada::Stdcall>;

} // namespace ortaga::fiscal::sat
