/*
 * Takes the CT-e rows of CTE_MASTER through their life: numbering, carried documents,
 * transmission, cancelling, voiding, recovery, correction letters, and the DACTE on paper, by mail
 * or by WhatsApp. The letter in SITUACAO steers it: a method that changes, prints or sends a given
 * CODIGO goes through situacao(), which also ties the row to the session's company, so the
 * statements after it can use CODIGO alone. Work with the authority goes through the one component
 * held by TdmCTe: its list is cleared, one CT-e is loaded or filled, the service is called and the
 * answer is read back from the same component. The row's status changes only after that answer, so
 * a refusal or an exception leaves it as it was.
 */
#include "CTeRodoviario.h"

#include "CTeDocsInterno.h"
#include "CTeOS.h"
#include "DmCTe.h"
#include "Empresas.h"
#include "Erro.h"
#include "FiltroSql.h"
#include "MensagemZap.h"
#include "Numerador.h"
#include "OrtaCTe.h"
#include "OrtaCTeConhecimentos.h"
#include "OrtaCTeDACTeRL.h"
#include "OrtaCTeWebServices.h"
#include "OrtaDFeUtil.h"
#include "OrtaUtil.h"

#include <QDate>

#include <algorithm>

namespace ortaga::cte_docs {

using namespace fiscal;
using namespace fiscal::cte;

// Both arguments are kept as references, so they must outlive this object. The company is read
// from the session at each call, not copied here.
CTesRodoviarios::CTesRodoviarios(Conexao& conexao, const Sessao& sessao)
    : m_conexao(conexao), m_sessao(sessao) {}

// The candidate is the series' greatest number plus one; the first number of the settings counts
// only while the series has no row. With 57 as the greatest and 100 in the settings the candidate
// is 58; with no rows it is 100. The result is what reservarNumero returns, which need not be the
// candidate.
int CTesRodoviarios::proximoNumero() {
    Consulta p(m_conexao,
               QStringLiteral("SELECT CTE_SERIE, CTE_NUMERO FROM VENDAS_PARAMETROS WHERE EMPRESA = :E"));
    p.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    // These defaults stand when the company has no settings row: series 0, numbered from 1.
    int serie = 0, primeiro = 1;
    if (p.proximo()) {
        serie = inteiroOu(p.texto(QStringLiteral("CTE_SERIE")), 0);
        // A CT-e is numbered from 1 (nCT): a first number left at 0 by the settings starts there.
        primeiro = std::max(1, inteiroOu(p.texto(QStringLiteral("CTE_NUMERO")), 1));
    }
    Consulta m(m_conexao,
               QStringLiteral("SELECT MAX(NUMERO) FROM CTE_MASTER WHERE SERIE = :S AND FKEMPRESA = :E"));
    m.bind(QStringLiteral(":S"), serie).bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    // MAX over no rows still yields one row, holding NULL, which reads as 0. That is why 0 means
    // "no number yet" below.
    const int maior = m.proximo() ? m.valor(0).toInt() : 0;
    const int candidato = maior > 0 ? maior + 1 : primeiro;
    // The reservation is kept per series and company: series 1 of company 3 reserves under
    // "SERIE=1;EMPRESA=3", so another series or company counts on its own.
    return int(reservarNumero(m_conexao, QStringLiteral("CTE_MASTER"), QStringLiteral("NUMERO"),
                              QStringLiteral("SERIE=%1;EMPRESA=%2").arg(serie).arg(m_sessao.empresa),
                              candidato));
}

QString textoSemSerieCTe() {
    return QStringLiteral("Cadastre o número de série do CT-e em Fiscal → Configurações, aba CTe.");
}

// Returned as text so that a caller can tell an unset series from a typed "0"; proximoNumero() and
// novo() turn both into 0.
QString CTesRodoviarios::serie() {
    Consulta p(m_conexao, QStringLiteral("SELECT CTE_SERIE FROM VENDAS_PARAMETROS WHERE EMPRESA = :E"));
    p.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    return p.proximo() ? p.texto(QStringLiteral("CTE_SERIE")).trimmed() : QString();
}

// Inserts a row of model 57 with quantity 1, every amount at 0, the sender as payer and no CFOP or
// CST. Those two must be filled in before transmitir() accepts the row.
int CTesRodoviarios::novo() {
    Consulta p(m_conexao, QStringLiteral("SELECT CTE_SERIE FROM VENDAS_PARAMETROS WHERE EMPRESA = :E"));
    p.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    const int serie = p.proximo() ? inteiroOu(p.texto(QStringLiteral("CTE_SERIE")), 0) : 0;
    // The unique number per company and series stands behind the reservation: a number taken meanwhile by
    // a program that does not reserve is skipped.
    for (int tentativa = 0; tentativa < 5; ++tentativa) {
        // Number and CODIGO are both drawn inside the loop, so a retry does not repeat the pair
        // just refused. If another program stored 58 meanwhile, the greatest is now 58 and the
        // next try starts from 59.
        const int numero = proximoNumero();
        const qint64 codigo = proximaChave(m_conexao, QStringLiteral("CTE_MASTER"), QStringLiteral("CODIGO"));
        try {
            m_conexao.executar(
                QStringLiteral(
                    "INSERT INTO CTE_MASTER (CODIGO, FKEMPRESA, NUMERO, MODELO, SERIE, TIPO, SITUACAO, "
                    "DATA, DOCUMENTO, FINALIDADE, TOMADOR, QTD, METRAGEM, TOTAL, VALOR_CARGA, VALOR_SERVICO, "
                    "BASE_ICMS, ALIQUOTA_ICMS, VALOR_ICMS, OUTROS_TRIBUTOS, VPIS, VCOFINS, VINSS, VIR, "
                    "VCLSS, "
                    "VTOTTIRB) VALUES (:C, :E, :N, 57, :S, 'CTE', 'A', CURRENT_DATE, 'N', 0, '0', 1, '0', 0, "
                    "0, "
                    "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"),
                {{QStringLiteral(":C"), codigo},
                 {QStringLiteral(":E"), m_sessao.empresa},
                 {QStringLiteral(":N"), numero},
                 {QStringLiteral(":S"), serie}});
            return int(codigo);
        } catch (const ErroBanco& e) {
            // Only a duplicate key is worth another try. Any other database error goes up at once
            // with its own message.
            if (!e.chaveDuplicada())
                throw;
        }
    }
    // Reached only after five clashes in a row; no row was inserted then.
    throw Erro(QStringLiteral("Já existe CTe com esta numeração!"));
}

// The company in the condition makes another company's row look missing. The callers rely on this,
// because their own queries and updates name CODIGO alone. The status is trimmed so that padding
// does not spoil the comparisons.
QString CTesRodoviarios::situacao(int codigo) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT SITUACAO FROM CTE_MASTER WHERE CODIGO = :C AND FKEMPRESA = :E"));
    c.bind(QStringLiteral(":C"), codigo).bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    if (!c.proximo())
        throw Erro(QStringLiteral("CT-e não encontrado!"));
    return c.texto(QStringLiteral("SITUACAO")).trimmed();
}

// Works on CTE_DETALHE alone: it issues no update of the amounts in CTE_MASTER.
int CTesRodoviarios::adicionarDocumento(int codigo, const DocumentoCTe& d, const DetalheDocumentoCTe& x) {
    if (situacao(codigo) != QLatin1String("A"))
        throw Erro(QStringLiteral("Só um CT-e aberto recebe documentos."));
    const QString chave = d.chave.trimmed();
    // The duplicate test needs a key. Documents typed free have none, so the same one can be added
    // more than once.
    if (!chave.isEmpty()) {
        Consulta c(
            m_conexao,
            QStringLiteral("SELECT FIRST 1 1 FROM CTE_DETALHE WHERE FK_CTE_MASTER = :C AND CHAVE = :K"));
        c.bind(QStringLiteral(":C"), codigo).bind(QStringLiteral(":K"), chave).executar();
        if (c.proximo())
            throw Erro(QStringLiteral("A NF-e %1 já está neste CT-e.").arg(chave));
    }
    const qint64 novo = proximaChave(m_conexao, QStringLiteral("CTE_DETALHE"), QStringLiteral("CODIGO"));
    // A missing key, unit or recipient is stored as NULL, not as an empty text or 0. The
    // description is cut to 100 characters and the unit to 3, so "CAIXA" becomes "CAI". Without a
    // price the total stands in for it: a total of 250.00 with the default quantity 1 gives a
    // price of 250.00.
    m_conexao.executar(
        QStringLiteral(
            "INSERT INTO CTE_DETALHE (CODIGO, FK_CTE_MASTER, NUMERO, DESCRICAO, CHAVE, UNIDADE, "
            "FK_DESTINATARIO, QTD, PRECO, TOTAL) VALUES (:C, :M, :N, :D, :K, :U, :DS, :Q, :P, :T)"),
        {{QStringLiteral(":C"), novo},
         {QStringLiteral(":M"), codigo},
         {QStringLiteral(":N"), d.numero},
         {QStringLiteral(":D"), d.descricao.left(100)},
         {QStringLiteral(":K"), chave.isEmpty() ? QVariant() : QVariant(chave)},
         {QStringLiteral(":U"), x.unidade.isEmpty() ? QVariant() : QVariant(x.unidade.left(3))},
         {QStringLiteral(":DS"), x.destinatario > 0 ? QVariant(x.destinatario) : QVariant()},
         {QStringLiteral(":Q"), x.qtd.toString(3)},
         {QStringLiteral(":P"), x.preco.value_or(d.total).toString(2)},
         {QStringLiteral(":T"), d.total.toString(2)}});
    return int(novo);
}

// There are three ways out: a result telling that the CT-e was authorised, a result telling that
// it was already authorised or not sent, and an exception. The caller has to handle both the
// results and the exception.
CTesRodoviarios::Transmissao CTesRodoviarios::transmitir(TdmCTe& dm, int codigo) {
    // The status is read again here: a list may show a row another terminal changed meanwhile.
    if (situacao(codigo) != QLatin1String("A"))
        throw Erro(QStringLiteral("Só um CT-e aberto pode ser transmitido."));
    // CFOP and CST are checked before the component is touched, so an incomplete CT-e is refused
    // without any request to the authority.
    Consulta m(m_conexao,
               QStringLiteral("SELECT CFOP, CST_ICMS, CHAVE, XML FROM CTE_MASTER WHERE CODIGO = :C"));
    m.bind(QStringLiteral(":C"), codigo).executar();
    m.proximo();
    if (m.texto(QStringLiteral("CFOP")).trimmed().isEmpty())
        throw Erro(QStringLiteral("Digite a CFOP!"));
    if (m.texto(QStringLiteral("CST_ICMS")).trimmed().isEmpty())
        throw Erro(QStringLiteral("Digite o CST!"));
    const QString chaveGuardada = m.texto(QStringLiteral("CHAVE")).trimmed();

    dm.ConfiguraCTe();
    TOrtaCTe& cte = dm.OrtaCTe();
    dm.DACTE().Cancelada = false;
    cte.Conhecimentos().Clear();

    // A key stored by an earlier try may already be authorised: only this key's answer counts.
    if (chaveGuardada.size() == 44) {
        TCTeConsulta& consulta = *cte.WebServices().Consulta;
        // The query object is shared with earlier calls. Zeroing its status keeps an old 100 from
        // passing for the answer to this key.
        consulta.cStat = 0;
        cte.Consultar(chaveGuardada);
        if (consulta.cStat == 100) {
            // The stored key stays on the row. recuperar() needs it there to leave "D": it asks
            // for the CT-e again and stores protocol and "T", while a "D" without a key would be
            // reopened.
            m_conexao.executar(QStringLiteral("UPDATE CTE_MASTER SET SITUACAO = 'D' WHERE CODIGO = :C"),
                               {{QStringLiteral(":C"), codigo}});
            return {Transmissao::Resultado::Duplicidade,
                    QStringLiteral("Conhecimento de frete já transmitido!"), chaveGuardada};
        }
    }

    // Enviar is told of no particular CT-e and ImprimirPDF is called on the list itself, so the
    // list must hold this one alone.
    cte.Conhecimentos().Clear();
    Conhecimento& item = cte.Conhecimentos().Add();
    // Each try reads the row afresh and takes a new moment and a new random code. The code is part
    // of the CT-e key, so a retry normally gets another key. This is why the stored key is asked
    // about first: the update below overwrites it.
    preencherCTeRodoviario(item.CTe(), lerCTeRodoviario(m_conexao, m_sessao, codigo),
                           QDateTime::currentDateTime(), OrtaDFeUtil::GerarCodigoDFe(0, 8));
    // Signing comes before validation, so what is validated is the signed document. When either
    // raises, nothing of this try has been written to the row.
    item.Assinar();
    item.Validar();
    // The Id is "CTe" followed by the 44 characters of the key; dropping the first three leaves
    // the key as the column holds it.
    const QString chave = item.CTe().infCTe.Id.mid(3);
    // Stored before the request on purpose: if the answer is lost, the authority may have
    // authorised a CT-e whose row is still "A". The next call then finds the key and asks about it
    // instead of sending a second CT-e.
    m_conexao.executar(QStringLiteral("UPDATE CTE_MASTER SET CHAVE = :K, XML = :X WHERE CODIGO = :C"),
                       {{QStringLiteral(":K"), chave},
                        {QStringLiteral(":X"), item.XMLOriginal()},
                        {QStringLiteral(":C"), codigo}});

    // The row stays "A" here, with the key and XML of this try kept for the check made by the next
    // one.
    if (!cte.Enviar(QStringLiteral("0"), false, false))
        return {Transmissao::Resultado::NaoEnviado,
                QStringLiteral("O CT-e não foi enviado: %1").arg(cte.WebServices().Enviar->xMotivo), chave};

    // A reference, not a copy: read after the request, the model carries the protocol the
    // authority gave. XMLOriginal is stored a second time below for the same reason, now as the
    // processed XML.
    const TCTe& doc = item.CTe();
    {
        // Committed before any file is written, so a full disk or a failing PDF cannot take the
        // authorisation away from the row. pdfDACTE() can write the PDF again later from the
        // stored XML.
        Transacao t(m_conexao);
        m_conexao.executar(
            QStringLiteral("UPDATE CTE_MASTER SET PROTOCOLO = :P, XML = :X, DATA = :D, SITUACAO = 'T' "
                           "WHERE CODIGO = :C"),
            {{QStringLiteral(":P"), doc.procCTe.nProt},
             {QStringLiteral(":X"), item.XMLOriginal()},
             {QStringLiteral(":D"), doc.ide.dhEmi.date()},
             {QStringLiteral(":C"), codigo}});
        t.commit();
    }
    item.GravarXML();
    cte.Conhecimentos().ImprimirPDF();
    return {Transmissao::Resultado::Autorizado,
            QStringLiteral("CT-e autorizado: protocolo %1").arg(doc.procCTe.nProt), chave};
}

} // namespace ortaga::cte_docs

namespace ortaga::cte_docs {

// Builds one query from the filter. Input that can match nothing (an unknown status, letters in a
// number search, a total that is not an amount) returns an empty list without running the list
// query, and raises no error.
QList<CTesRodoviarios::Linha> CTesRodoviarios::listar(const Filtro& f) {
    static const QStringList colunas{QStringLiteral("NUMERO"), QStringLiteral("DATA"),
                                     QStringLiteral("CHAVE"), QStringLiteral("PROTOCOLO"),
                                     QStringLiteral("TOTAL")};
    static const QStringList situacoes{QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("C"),
                                       QStringLiteral("D"), QStringLiteral("I")};
    // This list is also what keeps CT-e OS rows out, since their statuses are not among these
    // letters.
    if (!situacoes.contains(f.situacao))
        return {};
    // A column outside 0 to 4 falls back to the number, for the search as well as for the order.
    const int coluna = f.coluna >= 0 && f.coluna < colunas.size() ? f.coluna : 0;
    FiltroSql filtro(colunas);
    filtro.igual(QStringLiteral("FKEMPRESA"), m_sessao.empresa);
    filtro.igual(QStringLiteral("SITUACAO"), f.situacao);
    // The period counts only when both dates are valid; with one of them missing, rows of any date
    // are listed.
    if (f.de.isValid() && f.ate.isValid())
        filtro.entre(QStringLiteral("DATA"), f.de, f.ate);
    const QString texto = f.texto.trimmed();
    // The company's setting decides how a key or protocol is searched: "S" finds the text anywhere
    // in it, any other value only at its start.
    const bool porParte = Empresas(m_conexao).campo(m_sessao.empresa, QStringLiteral("PESQUISA_POR_PARTE")) ==
                          QLatin1String("S");
    if (!texto.isEmpty()) {
        switch (coluna) {
        case 0: {
            // Numbers starting with the digits typed; anything else typed finds nothing.
            for (const QChar ch : texto)
                if (!ch.isDigit())
                    return {};
            // The number is compared as text, so the search goes by its first digits: "12" finds
            // 12, 120 and 1254, but not 312.
            filtro.condicao(QStringLiteral("CAST(NUMERO AS VARCHAR(11)) LIKE :NUM"),
                            {{QStringLiteral(":NUM"), texto + QLatin1Char('%')}});
            break;
        }
        case 2:
        case 3:
            filtro.texto(colunas[coluna], texto,
                         porParte ? FiltroSql::Busca::QualquerParte : FiltroSql::Busca::Inicio);
            break;
        case 4: {
            // A total is searched as a minimum: "100" lists the rows of 100.00 and more.
            const auto minimo = Currency::parse(texto);
            if (!minimo)
                return {};
            filtro.maiorIgual(QStringLiteral("TOTAL"), minimo->toString(2));
            break;
        }
        // The date column lands here: its search text adds no condition, and the period above does
        // the filtering.
        default:
            break;
        }
    }
    filtro.ordenar(colunas[coluna], f.decrescente);
    Consulta c(m_conexao);
    filtro.preparar(c, QStringLiteral("SELECT CODIGO, NUMERO, DATA, CHAVE, PROTOCOLO, SITUACAO, TOTAL FROM "
                                      "CTE_MASTER /*where*/ /*ordem*/"));
    c.executar();
    QList<Linha> r;
    while (c.proximo())
        r << Linha{c.valor(0).toInt(),
                   c.valor(1).toInt(),
                   c.valor(2).toDate(),
                   c.texto(QStringLiteral("CHAVE")).trimmed(),
                   c.texto(QStringLiteral("PROTOCOLO")).trimmed(),
                   c.texto(QStringLiteral("SITUACAO")).trimmed(),
                   c.moeda(QStringLiteral("TOTAL"))};
    return r;
}

// Everything the row itself can refuse is checked first; then one event is sent, and "C" is
// written only after the authority registered it. Any exception before that leaves the row "T".
QString CTesRodoviarios::cancelar(TdmCTe& dm, int codigo, const QString& justificativa) {
    if (situacao(codigo) != QLatin1String("T"))
        throw Erro(QStringLiteral("Só um CT-e transmitido pode ser cancelado."));
    const QString just = justificativa.trimmed();
    // The length is taken after trimming, so blanks around a short text do not bring it to 15.
    if (just.size() < 15)
        throw Erro(QStringLiteral("A Justificativa deve ter no minímo 15 caracteres!"));
    Consulta m(m_conexao, QStringLiteral("SELECT CHAVE, PROTOCOLO, XML FROM CTE_MASTER WHERE CODIGO = :C"));
    m.bind(QStringLiteral(":C"), codigo).executar();
    m.proximo();
    dm.ConfiguraCTe();
    TOrtaCTe& cte = dm.OrtaCTe();
    cte.Configuracoes().Arquivos().SalvarEvento = true; // the processed event is kept
    cte.Conhecimentos().Clear();
    cte.Conhecimentos().LoadFromString(m.texto(QStringLiteral("XML")));
    // Events of an earlier call would still be in this shared list. Clearing it makes the event
    // added below number 0, which is where its answer is read.
    cte.EventoCTe().Evento.Clear();
    TInfEventoCollectionItem& ev = cte.EventoCTe().Evento.New();
    ev.InfEvento.chCTe = m.texto(QStringLiteral("CHAVE")).trimmed();
    ev.InfEvento.CNPJ =
        OrtaUtil::OnlyAlphaNum(Empresas(m_conexao).campo(m_sessao.empresa, QStringLiteral("CNPJ")));
    ev.InfEvento.dhEvento = QDateTime::currentDateTime();
    ev.InfEvento.tpEvento = TOrtaTipoEvento::teCancelamento;
    // A CT-e is cancelled once, so the sequence is fixed; correction letters count theirs up.
    ev.InfEvento.nSeqEvento = 1;
    ev.InfEvento.detEvento.nProt = m.texto(QStringLiteral("PROTOCOLO")).trimmed();
    ev.InfEvento.detEvento.xJust = just;
    if (!cte.EnviarEvento(1))
        throw Erro(QStringLiteral("O cancelamento não foi registrado: %1")
                       .arg(cte.WebServices().EnvEvento->xMotivo));
    // A successful sending is not yet a registered event: the event has a status of its own. Only
    // 135 and 155 are accepted for a cancellation, and anything else raises with the authority's
    // reason.
    const TRetInfEvento& ret = cte.EventoCTe().Evento[0].RetInfEvento;
    if (ret.cStat != 135 && ret.cStat != 155)
        throw Erro(
            QStringLiteral("O cancelamento não foi registrado: %1 - %2").arg(ret.cStat).arg(ret.xMotivo));
    m_conexao.executar(QStringLiteral("UPDATE CTE_MASTER SET SITUACAO = 'C' WHERE CODIGO = :C"),
                       {{QStringLiteral(":C"), codigo}});
    return ret.XML;
}

// One request voids the whole range, and only then are the rows brought into line. For 10 to 12,
// with a road row 10, a CT-e OS row 11 and no row 12: 10 becomes "I", 11 is left alone and 12 gets
// a new "I" row.
void CTesRodoviarios::inutilizar(TdmCTe& dm, int ano, int serie, int inicial, int final,
                                 const QString& justificativa) {
    const QString just = justificativa.trimmed();
    if (just.size() < 15)
        throw Erro(QStringLiteral("Justificativa de Inutilização deve ter mais de 15 caracteres!"));
    // Both ends belong to the range, so equal ends void a single number. Zero and negative numbers
    // are refused.
    if (inicial <= 0 || final < inicial)
        throw Erro(QStringLiteral("Numeração inicial e final inválidas!"));
    dm.ConfiguraCTe();
    const QString cnpj = Empresas(m_conexao).campo(m_sessao.empresa, QStringLiteral("CNPJ"));
    if (!dm.OrtaCTe().Inutilizar(OrtaUtil::OnlyAlphaNum(cnpj), just, ano, serie, inicial, final))
        throw Erro(QStringLiteral("A inutilização não foi registrada."));
    // Each number is stored as it is marked: the authority has voided them all already.
    for (int n = inicial; n <= final; ++n) {
        // The same three values serve the update, the check and the insert, so all of them speak
        // of the same number, series and company.
        const Parametros chave{{QStringLiteral(":N"), n},
                               {QStringLiteral(":S"), serie},
                               {QStringLiteral(":E"), m_sessao.empresa}};
        // Only this series' road row of the number: another series or a CT-e OS keeps its own status.
        if (m_conexao.executar(QStringLiteral("UPDATE CTE_MASTER SET SITUACAO = 'I' WHERE NUMERO = :N AND "
                                              "SERIE = :S AND FKEMPRESA = :E AND MODELO = 57"),
                               chave) > 0)
            continue;
        // MODELO is left out here on purpose: a number held by a row of another model fails the
        // update above but is still taken, and inserting it again would break the unique number
        // per company and series.
        Consulta existe(m_conexao, QStringLiteral("SELECT FIRST 1 1 FROM CTE_MASTER WHERE NUMERO = :N AND "
                                                  "SERIE = :S AND FKEMPRESA = :E"));
        existe.bind(chave).executar();
        if (existe.proximo())
            continue;
        Parametros p = chave;
        p.emplace_back(QStringLiteral(":C"),
                       proximaChave(m_conexao, QStringLiteral("CTE_MASTER"), QStringLiteral("CODIGO")));
        // The new row keeps the numbering going past the voided range, as proximoNumero() takes
        // the greatest number of the series: with 9 as the greatest, voiding 10 to 12 makes 13 the
        // next candidate. The text in CHAVE fills the column where no key exists.
        m_conexao.executar(
            QStringLiteral(
                "INSERT INTO CTE_MASTER (CODIGO, NUMERO, CHAVE, SERIE, DATA, FKEMPRESA, FKTOMADOR, "
                "SITUACAO, DOCUMENTO, TIPO, TOMADOR, TOTAL, RECEBIDO, VALOR_CARGA, VALOR_SERVICO, VPIS, "
                "VCOFINS, VINSS, VIR, VCLSS, VTOTTIRB, BASE_ICMS, ALIQUOTA_ICMS, VALOR_ICMS, "
                "OUTROS_TRIBUTOS, QTD, MODELO, METRAGEM) VALUES (:C, :N, 'CHAVE NÃO GERADA', :S, "
                "CURRENT_DATE, :E, 0, 'I', '0', 'CTE', '0', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, "
                "57, '0')"),
            p);
    }
}

// Whatever the answer, the caller gets the status the row has afterwards. The row is written in
// two cases only: a "D" without a key, and an answer of 100.
QString CTesRodoviarios::recuperar(TdmCTe& dm, int codigo) {
    const QString atual = situacao(codigo);
    Consulta m(m_conexao, QStringLiteral("SELECT CHAVE, XML FROM CTE_MASTER WHERE CODIGO = :C"));
    m.bind(QStringLiteral(":C"), codigo).executar();
    m.proximo();
    const QString chave = m.texto(QStringLiteral("CHAVE")).trimmed();
    // Without a key there is nothing to ask the authority about, so the row is opened again and
    // can be transmitted.
    if (atual == QLatin1String("D") && chave.isEmpty()) {
        m_conexao.executar(QStringLiteral("UPDATE CTE_MASTER SET SITUACAO = 'A' WHERE CODIGO = :C"),
                           {{QStringLiteral(":C"), codigo}});
        return QStringLiteral("A");
    }
    // Cancelled and voided rows, and those with a CT-e OS status, come back unchanged without a
    // request.
    if (atual != QLatin1String("A") && atual != QLatin1String("T") && atual != QLatin1String("D"))
        return atual;
    dm.ConfiguraCTe();
    TOrtaCTe& cte = dm.OrtaCTe();
    cte.Conhecimentos().Clear();
    if (!cte.Conhecimentos().LoadFromString(m.texto(QStringLiteral("XML"))))
        throw Erro(QStringLiteral("O XML guardado deste CT-e não pôde ser lido."));
    TCTeConsulta& consulta = *cte.WebServices().Consulta;
    // Cleared for the same reason as in transmitir(): a 100 left by an earlier query would mark
    // this row authorised.
    consulta.cStat = 0;
    // No key is passed: the query goes by the CT-e just loaded from the stored XML. That is why an
    // unreadable XML has to stop the method above.
    cte.Consultar();
    if (consulta.cStat != 100)
        return atual;
    // The list was cleared and one XML loaded, so item 0 is this CT-e. Key, date and protocol are
    // all taken from it, which also fills in a key the row did not have.
    Conhecimento& item = cte.Conhecimentos()[0];
    const TCTe& doc = item.CTe();
    m_conexao.executar(
        QStringLiteral("UPDATE CTE_MASTER SET PROTOCOLO = :P, CHAVE = :K, XML = :X, DATA = :D, "
                       "SITUACAO = 'T' WHERE CODIGO = :C"),
        {{QStringLiteral(":P"), doc.procCTe.nProt},
         {QStringLiteral(":K"), doc.infCTe.Id.mid(3)},
         {QStringLiteral(":X"), item.XMLOriginal()},
         {QStringLiteral(":D"), doc.ide.dhEmi.date()},
         {QStringLiteral(":C"), codigo}});
    return QStringLiteral("T");
}

} // namespace ortaga::cte_docs

namespace ortaga::cte_docs {

// The lines reach CTE_CARTA only after the authority registered the letter. A refused letter
// therefore uses up no sequence, and the next try is sent under the same one.
int CTesRodoviarios::enviarCartaCorrecao(TdmCTe& dm, int codigo, const QList<Correcao>& correcoes,
                                         Tipo tipo) {
    const QString autorizada = tipo == Tipo::OutrosServicos ? situacaoOS::Transmitida : QStringLiteral("T");
    if (situacao(codigo) != autorizada)
        throw Erro(QStringLiteral("Só um CT-e transmitido recebe carta de correção."));
    if (correcoes.isEmpty())
        throw Erro(QStringLiteral("Informe as correções da carta!"));
    Consulta s(m_conexao, QStringLiteral("SELECT MAX(SEQUENCIA) FROM CTE_CARTA WHERE FK_CTE = :C"));
    s.bind(QStringLiteral(":C"), codigo).executar();
    // The greatest sequence is taken, not the number of rows, because a letter has one row per
    // corrected field. No rows give 1; two letters of three lines each give 3.
    const int sequencia = (s.proximo() ? s.valor(0).toInt() : 0) + 1;
    if (sequencia > 20)
        throw Erro(QStringLiteral("Este CT-e já tem 20 cartas de correção, o máximo permitido."));
    Consulta m(m_conexao, QStringLiteral("SELECT CHAVE, XML FROM CTE_MASTER WHERE CODIGO = :C"));
    m.bind(QStringLiteral(":C"), codigo).executar();
    m.proximo();

    dm.ConfiguraCTe();
    TOrtaCTe& cte = dm.OrtaCTe();
    cte.Configuracoes().Arquivos().SalvarEvento = true;
    cte.Conhecimentos().Clear();
    cte.Conhecimentos().LoadFromString(m.texto(QStringLiteral("XML")));
    cte.EventoCTe().Evento.Clear();
    TInfEventoCollectionItem& ev = cte.EventoCTe().Evento.New();
    ev.InfEvento.chCTe = m.texto(QStringLiteral("CHAVE")).trimmed();
    ev.InfEvento.CNPJ =
        OrtaUtil::OnlyAlphaNum(Empresas(m_conexao).campo(m_sessao.empresa, QStringLiteral("CNPJ")));
    ev.InfEvento.dhEvento = QDateTime::currentDateTime();
    ev.InfEvento.tpEvento = TOrtaTipoEvento::teCCe;
    ev.InfEvento.detEvento.SetxCondUso(QString()); // the fixed conditions of use
    ev.InfEvento.nSeqEvento = sequencia;
    for (const Correcao& c : correcoes) {
        TInfCorrecaoCollectionItem& i = ev.InfEvento.detEvento.infCorrecao.New();
        i.grupoAlterado = c.grupo.trimmed();
        i.campoAlterado = c.campo.trimmed();
        i.valorAlterado = c.valor.trimmed();
        // An item below 1 is sent as 1, the value for a group that does not repeat.
        i.nroItemAlterado = c.item > 0 ? c.item : 1;
    }
    if (!cte.EnviarEvento(1))
        throw Erro(QStringLiteral("A carta de correção não foi registrada: %1")
                       .arg(cte.WebServices().EnvEvento->xMotivo));
    const TRetInfEvento& ret = cte.EventoCTe().Evento[0].RetInfEvento;
    // The accepted statuses differ from those of a cancellation: 136 counts here and 155 does not.
    if (ret.cStat != 135 && ret.cStat != 136)
        throw Erro(QStringLiteral("A carta de correção não foi registrada: %1 - %2")
                       .arg(ret.cStat)
                       .arg(ret.xMotivo));
    {
        // The lines share the letter's sequence, which is how correcoes() groups them. The event
        // carried the texts whole; the table keeps 50 characters of group and field and 100 of the
        // value.
        for (const Correcao& c : correcoes) {
            const qint64 chave =
                proximaChave(m_conexao, QStringLiteral("CTE_CARTA"), QStringLiteral("CODIGO"));
            m_conexao.executar(
                QStringLiteral("INSERT INTO CTE_CARTA (CODIGO, FK_CTE, SEQUENCIA, FK_EMPRESA, "
                               "FK_USUARIO, DATA, GRUPO, CAMPO, VALOR) VALUES (:K, :C, :S, :E, :U, "
                               "CURRENT_DATE, :G, :CA, :V)"),
                {{QStringLiteral(":K"), chave},
                 {QStringLiteral(":C"), codigo},
                 {QStringLiteral(":S"), sequencia},
                 {QStringLiteral(":E"), m_sessao.empresa},
                 {QStringLiteral(":U"), m_sessao.usuario},
                 {QStringLiteral(":G"), c.grupo.trimmed().left(50)},
                 {QStringLiteral(":CA"), c.campo.trimmed().left(50)},
                 {QStringLiteral(":V"), c.valor.trimmed().left(100)}});
        }
    }
    // With no CT-e in the list a null pointer is passed and the PDF is asked for from the event
    // alone.
    const TCTe* doc = cte.Conhecimentos().Count() > 0 ? &cte.Conhecimentos()[0].CTe() : nullptr;
    dm.DACTE().ImprimirEVENTOPDF(cte.EventoCTe(), doc);
    return sequencia;
}

// The join to CTE_MASTER is there for the company: CT-es of another one give an empty list, not an
// error as situacao() does. Within a letter the lines are ordered by their CODIGO.
QList<CTesRodoviarios::LinhaCarta> CTesRodoviarios::correcoes(int codigo) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT K.SEQUENCIA, K.GRUPO, K.CAMPO, K.VALOR FROM CTE_CARTA K JOIN "
                              "CTE_MASTER M ON M.CODIGO = K.FK_CTE WHERE K.FK_CTE = :C AND "
                              "M.FKEMPRESA = :E ORDER BY K.SEQUENCIA DESC, K.CODIGO"));
    c.bind(QStringLiteral(":C"), codigo).bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    QList<LinhaCarta> r;
    while (c.proximo())
        r << LinhaCarta{
            int(c.inteiro(QStringLiteral("SEQUENCIA"))), c.texto(QStringLiteral("GRUPO")).trimmed(),
            c.texto(QStringLiteral("CAMPO")).trimmed(), c.texto(QStringLiteral("VALOR")).trimmed()};
    return r;
}

// The CT-e stays loaded as item 0 of the component after the call; arquivosEmail() and
// enviarEmail() go on working with it. ConfiguraCTe is not called here, so the PDF is written with
// the settings the component has at that moment.
QString CTesRodoviarios::pdfDACTE(TdmCTe& dm, int codigo) {
    const QString s = situacao(codigo);
    if (s != QLatin1String("T") && s != QLatin1String("C"))
        throw Erro(QStringLiteral("Só um CT-e transmitido ou cancelado tem DACTE."));
    Consulta m(m_conexao, QStringLiteral("SELECT XML FROM CTE_MASTER WHERE CODIGO = :C"));
    m.bind(QStringLiteral(":C"), codigo).executar();
    m.proximo();
    TOrtaCTe& cte = dm.OrtaCTe();
    cte.Conhecimentos().Clear();
    if (!cte.Conhecimentos().LoadFromString(m.texto(QStringLiteral("XML"))))
        throw Erro(QStringLiteral("O XML guardado deste CT-e não pôde ser lido."));
    // The flag belongs to the shared DACTE object. It is set for a cancelled CT-e and taken back
    // after the PDF, so that the next DACTE is not drawn as cancelled.
    dm.DACTE().Cancelada = s == QLatin1String("C");
    cte.Conhecimentos().ImprimirPDF();
    dm.DACTE().Cancelada = false;
    return dm.DACTE().ArquivoPDF;
}

// Stricter than pdfDACTE(), which also takes a cancelled CT-e. The stored XML is loaded once and
// serves the printer, the PDF and the XML file.
void CTesRodoviarios::imprimir(TdmCTe& dm, int codigo) {
    if (situacao(codigo) != QLatin1String("T"))
        throw Erro(QStringLiteral("Só um CT-e transmitido tem DACTE para imprimir."));
    Consulta m(m_conexao, QStringLiteral("SELECT XML FROM CTE_MASTER WHERE CODIGO = :C"));
    m.bind(QStringLiteral(":C"), codigo).executar();
    m.proximo();
    dm.ConfiguraCTe();
    TOrtaCTe& cte = dm.OrtaCTe();
    cte.Conhecimentos().Clear();
    if (!cte.Conhecimentos().LoadFromString(m.texto(QStringLiteral("XML"))))
        throw Erro(QStringLiteral("O XML guardado deste CT-e não pôde ser lido."));
    dm.DACTE().Cancelada = false;
    cte.Conhecimentos().Imprimir();
    cte.Conhecimentos().ImprimirPDF();
    cte.Conhecimentos().GravarXML();
}

QStringList CTesRodoviarios::arquivosEmail(TdmCTe& dm, int codigo) {
    // Checked here as well because pdfDACTE() would let a cancelled CT-e through.
    if (situacao(codigo) != QLatin1String("T"))
        throw Erro(QStringLiteral("Só um CT-e transmitido é enviado por e-mail."));
    dm.ConfiguraCTe();
    const QString pdf = pdfDACTE(dm, codigo);
    // pdfDACTE() has just loaded this CT-e, so it must run before this line. The file name is
    // asked for only after GravarXML has succeeded.
    Conhecimento& item = dm.OrtaCTe().Conhecimentos()[0];
    if (!item.GravarXML())
        throw Erro(QStringLiteral("O XML do CT-e não pôde ser gravado."));
    return {item.NomeArq(), pdf};
}

// The mobile number is checked before anything else, so a wrong one costs no PDF. The status check
// is the one inside pdfDACTE().
void CTesRodoviarios::enfileirarWhatsApp(TdmCTe& dm, int codigo, const QString& celular) {
    QString numero;
    for (const QChar c : celular)
        if (!QStringLiteral(" ()-./,").contains(c))
            numero += c;
    // Only the listed punctuation is dropped: "(00) 00000-0000" leaves 11 digits and passes, while
    // a leading "+" stays in the text and is refused, as is a number with a country code.
    if (numero.size() != 11 ||
        !std::all_of(numero.cbegin(), numero.cend(), [](QChar c) { return c.isDigit(); }))
        throw Erro(QStringLiteral("Numero de Celular Inválido!"));
    dm.ConfiguraCTe();
    const QString pdf = pdfDACTE(dm, codigo);
    Consulta m(m_conexao, QStringLiteral("SELECT NUMERO FROM CTE_MASTER WHERE CODIGO = :C"));
    m.bind(QStringLiteral(":C"), codigo).executar();
    m.proximo();
    MensagemZap z;
    z.anexo = pdf;
    z.fone = numero;
    z.origem = QStringLiteral("CTE");
    z.empresa = Empresas(m_conexao).campo(m_sessao.empresa, QStringLiteral("RAZAO"));
    z.mensagem =
        QStringLiteral("Conforme solicitado, segue DACTE do CTe Número:") + m.texto(QStringLiteral("NUMERO"));
    InsereMensagemZap(m_conexao, z, QDateTime::currentDateTime());
}

} // namespace ortaga::cte_docs

namespace ortaga::cte_docs {

// Status and address are checked before the PDF is made. The mail then goes out from the CT-e that
// pdfDACTE() left loaded, with the path it returned as the extra attachment.
void CTesRodoviarios::enviarEmail(TdmCTe& dm, int codigo, fiscal::TOrtaMail& correio, const QString& para) {
    if (situacao(codigo) != QLatin1String("T"))
        throw Erro(QStringLiteral("Só um CT-e transmitido é enviado por e-mail."));
    if (para.trimmed().isEmpty())
        throw Erro(QStringLiteral("Informe o e-mail do destinatário!"));
    Consulta m(m_conexao, QStringLiteral("SELECT NUMERO FROM CTE_MASTER WHERE CODIGO = :C"));
    m.bind(QStringLiteral(":C"), codigo).executar();
    m.proximo();
    const QString numero = m.texto(QStringLiteral("NUMERO")).trimmed();
    // The PDF is attached where it was written (the DACTE may keep it in a subfolder of its PDF folder).
    const QString pdf = pdfDACTE(dm, codigo);
    TOrtaCTe& cte = dm.OrtaCTe();
    // The component is shared and correio belongs to the caller, so the pointer is lent for this
    // one mail. The earlier one is put back on both ways out; otherwise the component would keep
    // pointing at a mail object that may be gone.
    fiscal::TOrtaMail* antes = cte.MAIL;
    cte.MAIL = &correio;
    try {
        cte.Conhecimentos()[0].EnviarEmail(para.trimmed(), QStringLiteral("CTE nº") + numero,
                                           {QStringLiteral("SEGUE EM ANEXO XML E DACTE CTE nº") + numero},
                                           false, {}, {pdf});
    } catch (...) {
        cte.MAIL = antes;
        // Rethrown after the pointer is restored, so the caller still sees the mail's own error.
        throw;
    }
    cte.MAIL = antes;
}

} // namespace ortaga::cte_docs
