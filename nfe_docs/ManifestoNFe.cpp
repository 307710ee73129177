/*
 * Asks the distribution service for the notes issued against a company and keeps them as
 * NFE_MANIFESTO rows, whose state then moves with the manifestation or the purchase. The service
 * calls leave their answer inside the shared component, and the methods read it from there right
 * after the call, so no other call may come in between. Batch and single-key queries both end in
 * guardar, which inserts rows inside the caller's transaction. The list is read back with SQL
 * assembled from the filter, the typed text bound as a parameter.
 */
#include "ManifestoNFe.h"

#include "CompraPorChave.h"
#include "Numerador.h"
#include "OrtaNFe.h"
#include "OrtaNFeDistribuicao.h"
#include "OrtaNFeEnvEvento.h"
#include "OrtaNFeNotasFiscais.h"
#include "OrtaNFeWebServices.h"
#include "OrtaUtil.h"

#include <QRegularExpression>

#include <limits>

namespace ortaga::nfe {

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::nfe;

namespace {

// linhaDe reads these columns by name, so a field added to the row has to be added here as well.
const QString kColunas =
    QStringLiteral("CODIGO, NUMERO, CHAVE, SERIE, NOME, CNPJ, IE, NSU, VALOR, DT_ENTRADA, "
                   "DT_EMISSAO, SITUACAO, XML");

bool chaveValida(const QString& chave) {
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{44}$"));
    return digitos.match(chave).hasMatch();
}

LinhaManifesto linhaDe(const Consulta& c) {
    LinhaManifesto l;
    l.codigo = int(c.inteiro(QStringLiteral("CODIGO")));
    l.numero = c.texto(QStringLiteral("NUMERO"));
    l.chave = c.texto(QStringLiteral("CHAVE")).trimmed();
    l.serie = c.texto(QStringLiteral("SERIE"));
    l.nome = c.texto(QStringLiteral("NOME"));
    l.cnpj = c.texto(QStringLiteral("CNPJ"));
    l.ie = c.texto(QStringLiteral("IE"));
    l.nsu = c.texto(QStringLiteral("NSU"));
    l.valor = c.moeda(QStringLiteral("VALOR"));
    l.entrada = c.valor(QStringLiteral("DT_ENTRADA")).toDate();
    l.emissao = c.valor(QStringLiteral("DT_EMISSAO")).toDate();
    l.situacao = c.texto(QStringLiteral("SITUACAO")).trimmed();
    l.temXml = !c.texto(QStringLiteral("XML")).trimmed().isEmpty();
    return l;
}

// An NSU as the batches keep it: digits only, within what the next request takes.
bool lerNsu(const QString& texto, qlonglong& numero) {
    // The number is written even when the text is refused, so callers must test the result first.
    // Leading zeros are fine: "000000000000120" gives 120. Fifteen digits fit a qlonglong, and the
    // second test then holds the value to 2147483647.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,15}$"));
    numero = texto.toLongLong();
    return digitos.match(texto).hasMatch() && numero <= std::numeric_limits<qint32>::max();
}

// "Retorno:" + the answer's reason + "Erro:" + the failure, as the downloads report it.
[[noreturn]] void falhaDistribuicao(const TOrtaNFe& nfe, const QString& erro) {
    // A call that failed before any answer can leave retDistDFeInt unset, and the reason then
    // stays empty. The cast is there because WebServices() cannot be called through the const
    // reference taken here.
    QString motivo;
    auto& ws = const_cast<TOrtaNFe&>(nfe).WebServices();
    if (ws.DistribuicaoDFe->retDistDFeInt)
        motivo = ws.DistribuicaoDFe->retDistDFeInt->xMotivo;
    throw ErroManifesto(QStringLiteral("Retorno:") + motivo + QLatin1Char('\n') + QStringLiteral("Erro:") +
                        erro);
}

} // namespace

// The connection and the component are kept as references, so both must outlive this object. The
// day comes from a function, not a value, because it is asked again for each inserted row.
ManifestoNFe::ManifestoNFe(Conexao& conexao, TOrtaNFe& nfe, int empresa, int usuario,
                           std::function<QDate()> hoje)
    : m_conexao(conexao), m_nfe(nfe), m_empresa(empresa), m_usuario(usuario), m_hoje(std::move(hoje)) {}

// Reads the row anew on each call, so a last NSU stored meanwhile is seen by the next request. The
// CNPJ is reduced to its digits here because the requests pass it on without further formatting.
ManifestoNFe::Empresa ManifestoNFe::empresa() const {
    Consulta c(m_conexao, QStringLiteral("SELECT CNPJ, ID_UF, ULTIMONSU FROM EMPRESA WHERE CODIGO = :id"));
    c.bind(QStringLiteral(":id"), m_empresa).executar();
    if (!c.proximo())
        throw ErroManifesto(QStringLiteral("Empresa não encontrada!"));
    Empresa e;
    e.cnpj = OrtaUtil::OnlyNumber(c.texto(QStringLiteral("CNPJ")));
    e.uf = int(c.inteiro(QStringLiteral("ID_UF")));
    e.ultimoNsu = c.texto(QStringLiteral("ULTIMONSU")).trimmed();
    return e;
}

QString ManifestoNFe::ultimoNsu() const {
    return empresa().ultimoNsu;
}

bool pesquisaPorParte(const Conexao& conexao, int empresa) {
    Consulta c(conexao, QStringLiteral("SELECT PESQUISA_POR_PARTE FROM EMPRESA WHERE CODIGO = :id"));
    c.bind(QStringLiteral(":id"), empresa).executar();
    return c.proximo() && c.texto(QStringLiteral("PESQUISA_POR_PARTE")).trimmed() == QLatin1String("S");
}

bool ManifestoNFe::pesquisaPorParte() const {
    // The qualified name is needed: inside the class the plain name finds this member, which takes
    // no arguments.
    return ortaga::nfe::pesquisaPorParte(m_conexao, m_empresa);
}

// Stores the keys of the last answer that are not stored yet; returns how many. The caller commits.
int ManifestoNFe::guardar(const std::function<bool(int)>& aceita) {
    // The answer is dereferenced without a test, so a successful request must have come first.
    // `aceita` gets the index in docZip and may refuse an item: the batch takes what comes, the
    // single-key query asks for an authorised note.
    const dfe::TRetDistDFeInt& ret = *m_nfe.WebServices().DistribuicaoDFe->retDistDFeInt;
    int adicionadas = 0;
    for (int i = 0; i < ret.docZip.Count(); ++i) {
        const dfe::TdocZipCollectionItem& item = ret.docZip[i];
        if (!item.Erro.isEmpty() ||
            (item.schema != TSchemaDFe::schresNFe && item.schema != TSchemaDFe::schprocNFe))
            continue;
        const QString chave = item.resDFe.chDFe.trimmed();
        if (!chaveValida(chave) || !aceita(i))
            continue;
        // The search is by key alone, and it sees rows inserted earlier in this same transaction.
        // If an answer brings both the summary and the full note of one key, the second finds the
        // first's row and is skipped.
        Consulta existe(m_conexao, QStringLiteral("SELECT CODIGO FROM NFE_MANIFESTO WHERE CHAVE = :chave"));
        existe.bind(QStringLiteral(":chave"), chave).executar();
        if (existe.proximo())
            continue;
        const dfe::TresDFe& r = item.resDFe;
        const qint64 codigo =
            proximaChave(m_conexao, QStringLiteral("NFE_MANIFESTO"), QStringLiteral("CODIGO"));
        // Series and number are cut from the key: counting from 0, positions 22 to 24 hold the
        // series and 25 to 33 the number, so "001" and "000001234" are stored with their zeros.
        // XML is not among the columns, so even a full note starts without it until baixarXml
        // fills the row.
        m_conexao.executar(
            QStringLiteral(
                "INSERT INTO NFE_MANIFESTO (CODIGO, NUMERO, CHAVE, SERIE, NOME, CNPJ, IE, NSU, VALOR, "
                "DT_ENTRADA, DT_EMISSAO, SITUACAO, FK_EMPRESA, FK_USUARIO) VALUES (:codigo, :numero, "
                ":chave, :serie, :nome, :cnpj, :ie, :nsu, :valor, :entrada, :emissao, 'P', :empresa, "
                ":usuario)"),
            {{QStringLiteral(":codigo"), codigo},
             {QStringLiteral(":numero"), chave.mid(25, 9)},
             {QStringLiteral(":chave"), chave},
             {QStringLiteral(":serie"), chave.mid(22, 3)},
             {QStringLiteral(":nome"), r.xNome.left(50)},
             {QStringLiteral(":cnpj"), r.CNPJCPF.left(20)},
             {QStringLiteral(":ie"), r.IE.left(20)},
             {QStringLiteral(":nsu"), item.NSU.left(20)},
             {QStringLiteral(":valor"), r.vNF.toString()},
             {QStringLiteral(":entrada"), m_hoje()},
             {QStringLiteral(":emissao"), r.dhEmi.isValid() ? QVariant(r.dhEmi.date()) : QVariant()},
             {QStringLiteral(":empresa"), m_empresa},
             {QStringLiteral(":usuario"), m_usuario}});
        ++adicionadas;
    }
    return adicionadas;
}

// Status 137 returns the service's reason and leaves ULTIMONSU as it was, 138 brings documents,
// and any other status raises. A company without a stored NSU starts from 0.
ManifestoNFe::Resultado ManifestoNFe::consultaLote() {
    const Empresa e = empresa();
    const QString lido = e.ultimoNsu.isEmpty() ? QStringLiteral("0") : e.ultimoNsu;
    qlonglong numero = 0;
    if (!lerNsu(lido, numero))
        throw ErroManifesto(QStringLiteral("Retorno:\nErro:'%1' não é um NSU válido").arg(lido));
    try {
        m_nfe.DistribuicaoDFePorUltNSU(e.uf, e.cnpj, QString::number(numero));
    } catch (const std::exception& erro) {
        falhaDistribuicao(m_nfe, mensagemDe(erro));
    }
    const dfe::TRetDistDFeInt& ret = *m_nfe.WebServices().DistribuicaoDFe->retDistDFeInt;
    Resultado r;
    if (ret.cStat == 137) {
        r.mensagem = ret.xMotivo;
        return r;
    }
    if (ret.cStat != 138)
        falhaDistribuicao(m_nfe, ret.xMotivo);
    // The next batch asks from the answer's last NSU: one that is no number would stop every batch after.
    qlonglong ultimo = 0;
    if (!lerNsu(ret.ultNSU.trimmed(), ultimo))
        falhaDistribuicao(m_nfe, QStringLiteral("a resposta trouxe um último NSU inválido (\"%1\"); nada foi "
                                                "gravado e o próximo lote pede de novo a partir do NSU %2")
                                     .arg(ret.ultNSU.trimmed().left(20), lido));
    // The rows and ULTIMONSU commit together. If the NSU moved ahead without its rows, the next
    // batch would start after documents that were not stored.
    Transacao t(m_conexao);
    r.adicionadas = guardar([](int) { return true; });
    // The next batch starts after what this answer covered, also when it held only events; an item that
    // could not be read is asked for again by the next batch (the keys stored by then are skipped).
    QString proximo = ret.ultNSU.trimmed();
    const TDistribuicaoDFe& dist = *m_nfe.WebServices().DistribuicaoDFe;
    // Moves the start back to just before the lowest unread item. With a last NSU of 120 and
    // unread items 117 and 118, the first sets it to 116 and the second changes nothing, as 117 is
    // not below 116; the stored value is "000000000000116".
    for (const QString& nsu : dist.NSUsNaoLidos) {
        bool convertido = false;
        const qlonglong n = nsu.toLongLong(&convertido);
        if (convertido && n > 0 && (n - 1) < proximo.toLongLong())
            proximo = QString::number(n - 1).rightJustified(15, QLatin1Char('0'));
    }
    if (!dist.NSUsNaoLidos.isEmpty())
        r.mensagem = dist.Msg;
    if (!proximo.isEmpty())
        m_conexao.executar(QStringLiteral("UPDATE EMPRESA SET ULTIMONSU = :ult WHERE CODIGO = :cod"),
                           {{QStringLiteral(":ult"), proximo}, {QStringLiteral(":cod"), m_empresa}});
    t.commit();
    r.processou = true;
    return r;
}

ManifestoNFe::Resultado ManifestoNFe::consultaChave(const QString& chave) {
    // In the pattern, `$` also matches before a final line break, so the length test is what
    // refuses 44 digits followed by one.
    if (chave.length() != 44 || !chaveValida(chave))
        throw ErroManifesto(QStringLiteral("Chave Inválida"));
    const Empresa e = empresa();
    try {
        m_nfe.DistribuicaoDFePorChaveNFe(e.uf, e.cnpj, chave);
    } catch (const std::exception& erro) {
        falhaDistribuicao(m_nfe, mensagemDe(erro));
    }
    const dfe::TRetDistDFeInt& ret = *m_nfe.WebServices().DistribuicaoDFe->retDistDFeInt;
    Resultado r;
    if (ret.cStat == 137) {
        r.mensagem = ret.xMotivo;
        return r;
    }
    if (ret.cStat != 138)
        falhaDistribuicao(m_nfe, ret.xMotivo);
    r.processou = true;
    Transacao t(m_conexao);
    // ULTIMONSU is not touched here, since a query by key says nothing about the documents before
    // it. A note already stored or not authorised leaves adicionadas at 0 while processou stays
    // true.
    r.adicionadas =
        guardar([&ret](int i) { return ret.docZip[i].resDFe.cSitDFe == TSituacaoDFe::snAutorizado; });
    t.commit();
    return r;
}

// Opens a transaction of its own, after the service or the purchase lookup has answered. A key of
// another company matches no row and changes nothing.
void ManifestoNFe::situacao(const QString& chave, const QString& nova) {
    Transacao t(m_conexao);
    m_conexao.executar(
        QStringLiteral(
            "UPDATE NFE_MANIFESTO SET SITUACAO = :s WHERE CHAVE = :chave AND FK_EMPRESA = :empresa"),
        {{QStringLiteral(":s"), nova},
         {QStringLiteral(":chave"), chave},
         {QStringLiteral(":empresa"), m_empresa}});
    t.commit();
}

QString ManifestoNFe::manifestar(const QString& chave, Manifestacao tipo) {
    const Empresa e = empresa();
    // The component keeps its notes and events between calls; without clearing them, an event left
    // from an earlier call could go out with this one.
    m_nfe.NotasFiscais().Clear();
    m_nfe.EventoNFe().Evento.Clear();
    TInfEvento& ev = m_nfe.EventoNFe().Evento.New().InfEvento;
    ev.SetcOrgao(91);
    ev.chNFe = chave.trimmed();
    ev.CNPJ = e.cnpj.trimmed();
    ev.dhEvento = QDateTime::currentDateTime();
    ev.tpEvento = tipo == Manifestacao::Confirmacao ? TOrtaTipoEvento::teManifDestConfirmacao
                                                    : TOrtaTipoEvento::teManifDestDesconhecimento;
    // The row changes only after the authority has answered, so a send that raises leaves its
    // state alone. Accepting 573 also lets a repeat settle a row whose event was registered but
    // whose update did not follow.
    m_nfe.EnviarEvento(1);
    const TRetEventoNFe& ret = m_nfe.WebServices().EnvEvento->EventoRetorno();
    if (ret.retEvento.Count() == 0)
        throw ErroManifesto(QStringLiteral("O lote foi processado sem o retorno do evento: ") + ret.xMotivo);
    const TRetInfEvento& info = ret.retEvento[0].RetInfEvento;
    // 135 and 136 register the event; 573 says it was registered before.
    if (info.cStat != 135 && info.cStat != 136 && info.cStat != 573)
        throw ErroManifesto(QStringLiteral("%1 - %2").arg(info.cStat).arg(info.xMotivo));
    const QString nova = tipo == Manifestacao::Confirmacao ? QStringLiteral("M") : QStringLiteral("D");
    situacao(chave, nova);
    return nova;
}

QString ManifestoNFe::notasDownload() {
    // Each note begins with a line break, so the text can be joined straight onto an error
    // message.
    return QStringLiteral(
        "\n*  Só serão baixadas notas com até 90 dias de emissão"
        "\n*  Depois de confirmada pode ser que a NFe demore um pouco para ser liberada para "
        "download no portal nacional");
}

QString ManifestoNFe::baixarXml(const QString& chave) {
    const Empresa e = empresa();
    try {
        m_nfe.DistribuicaoDFePorChaveNFe(e.uf, e.cnpj, chave.trimmed());
    } catch (const std::exception& erro) {
        throw ErroManifesto(mensagemDe(erro) + notasDownload());
    }
    const dfe::TRetDistDFeInt& ret = *m_nfe.WebServices().DistribuicaoDFe->retDistDFeInt;
    // Status 137 gives the service's reason alone; the notes on the 90 days and on late release
    // are added to the other download failures.
    if (ret.cStat == 137)
        throw ErroManifesto(ret.xMotivo);
    if (ret.cStat != 138)
        throw ErroManifesto(ret.xMotivo + notasDownload());
    // Only a full document of this very key replaces what is stored.
    QString xml;
    for (int i = 0; i < ret.docZip.Count(); ++i) {
        const dfe::TdocZipCollectionItem& item = ret.docZip[i];
        // A summary of the key does not count, as it lacks the full document. If several items
        // match, the last one is kept.
        if (item.Erro.isEmpty() && item.schema == TSchemaDFe::schprocNFe &&
            item.resDFe.chDFe.trimmed() == chave && !item.XML.trimmed().isEmpty())
            xml = item.XML;
    }
    if (xml.isEmpty())
        throw ErroManifesto(QStringLiteral("O XML completo da NF-e %1 não veio na resposta.").arg(chave) +
                            notasDownload());
    Transacao t(m_conexao);
    m_conexao.executar(
        QStringLiteral("UPDATE NFE_MANIFESTO SET XML = :xml WHERE CHAVE = :chave AND FK_EMPRESA = :empresa"),
        {{QStringLiteral(":xml"), xml},
         {QStringLiteral(":chave"), chave},
         {QStringLiteral(":empresa"), m_empresa}});
    t.commit();
    return xml;
}

bool ManifestoNFe::gerouCompra(const QString& chave) {
    if (!compras::existeCompraComChave(m_conexao, chave))
        return false;
    situacao(chave, QStringLiteral("C"));
    return true;
}

QString ManifestoNFe::xml(const QString& chave) const {
    Consulta c(
        m_conexao,
        QStringLiteral("SELECT XML FROM NFE_MANIFESTO WHERE CHAVE = :chave AND FK_EMPRESA = :empresa"));
    c.bind(QStringLiteral(":chave"), chave).bind(QStringLiteral(":empresa"), m_empresa).executar();
    return c.proximo() ? c.texto(QStringLiteral("XML")) : QString();
}

QList<LinhaManifesto> ManifestoNFe::lista(const FiltroManifesto& f) const {
    return listaManifesto(m_conexao, m_empresa, f);
}

QList<LinhaManifesto> listaManifesto(const Conexao& conexao, int empresa, const FiltroManifesto& f) {
    // Indexed by ColunaManifesto, so the order must be that of the enum: Nome is 5 and picks
    // "NOME". The column name reaches the SQL from this table, while what the user types is bound
    // as a value.
    static const char* const kCampos[] = {"DT_ENTRADA", "DT_EMISSAO", "NUMERO", "CHAVE",
                                          "CNPJ",       "NOME",       "NSU",    "VALOR"};
    const QString campo = QLatin1String(kCampos[int(f.coluna)]);
    QString sql = QStringLiteral("SELECT ") + kColunas +
                  QStringLiteral(" FROM NFE_MANIFESTO WHERE CODIGO > 0 AND FK_EMPRESA = :empresa");
    Parametros p{{QStringLiteral(":empresa"), empresa}};
    // The period limits the rows only when sorting by one of the two dates; with the other columns
    // the list covers the whole time.
    if (f.coluna == ColunaManifesto::Entrada || f.coluna == ColunaManifesto::Emissao) {
        sql += QStringLiteral(" AND %1 BETWEEN :inicio AND :fim").arg(campo);
        p.emplace_back(QStringLiteral(":inicio"), f.inicio);
        p.emplace_back(QStringLiteral(":fim"), f.fim);
    }
    // The locate field holds at most a key; longer text finds nothing more.
    const QString texto = f.texto.trimmed().left(44);
    if (!texto.isEmpty()) {
        switch (f.coluna) {
        case ColunaManifesto::Numero:
        case ColunaManifesto::Cnpj:
        case ColunaManifesto::Nsu:
            // VARCHAR(60) leaves room for the longest pattern: 44 typed characters and two
            // wildcards, 46 in all.
            sql += QStringLiteral(" AND %1 LIKE CAST(:texto AS VARCHAR(60))").arg(campo);
            p.emplace_back(QStringLiteral(":texto"), texto + QLatin1Char('%'));
            break;
        case ColunaManifesto::Chave:
        case ColunaManifesto::Nome:
            sql += QStringLiteral(" AND %1 LIKE CAST(:texto AS VARCHAR(60))").arg(campo);
            p.emplace_back(QStringLiteral(":texto"),
                           (f.porParte ? QStringLiteral("%") : QString()) + texto + QLatin1Char('%'));
            break;
        case ColunaManifesto::Valor: {
            // "12,50" becomes "12.50" and lists values from 12.50 up. Text that is no number adds
            // no condition, so the list stays whole rather than empty.
            QString numero = texto;
            numero.replace(QLatin1Char(','), QLatin1Char('.'));
            if (const auto valor = Currency::parse(numero)) {
                sql += QStringLiteral(" AND VALOR >= CAST(:texto AS DECIMAL(15,2))");
                p.emplace_back(QStringLiteral(":texto"), valor->toString());
            }
            break;
        }
        default:
            break;
        }
    }
    if (!f.situacao.isEmpty()) {
        sql += QStringLiteral(" AND SITUACAO = :situacao");
        p.emplace_back(QStringLiteral(":situacao"), f.situacao);
    }
    // CODIGO breaks ties, so rows with the same date or value keep a steady order from one listing
    // to the next.
    sql += QStringLiteral(" ORDER BY %1%2, CODIGO")
               .arg(campo, f.descendente ? QStringLiteral(" DESC") : QString());
    Consulta c(conexao, sql);
    c.bind(p).executar();
    QList<LinhaManifesto> r;
    while (c.proximo())
        r << linhaDe(c);
    return r;
}

} // namespace ortaga::nfe
