/*
 * Stores manifests in MDFE_MASTER together with their documents, route states, insurers and
 * endorsements, and keeps the list of manifests still to be closed. novo prepares a header with a
 * code and a reserved number, and gravar later inserts or updates it. Document rows change
 * separately from the header, so totalizar has to follow to bring count, value and weight into
 * line. verificar then reports the first thing missing from the saved data, and autorizar,
 * cancelar, definirSituacao and marcarEncerrado move the state letter on. The methods share one
 * connection, and the caller's session supplies the company of a new manifest.
 */
#include "Manifestos.h"

#include "Cadastros.h"
#include "Erro.h"
#include "Numerador.h"

#include <QMap>

#include <algorithm>

namespace ortaga::mdfe {

namespace situacao {
// The map is built on the first call and then reused. A letter it does not hold gives an empty
// text.
QString descricao(const QString& letra) {
    static const QMap<QString, QString> textos{{Aberto, QStringLiteral("ABERTO")},
                                               {Transmitido, QStringLiteral("TRANSMITIDO")},
                                               {Cancelado, QStringLiteral("CANCELADO")},
                                               {Duplicidade, QStringLiteral("DUPLICIDADE")},
                                               {Encerrado, QStringLiteral("ENCERRADO")}};
    return textos.value(letra);
}
} // namespace situacao

namespace {

const QString kSelectMaster = QStringLiteral("SELECT * FROM MDFE_MASTER WHERE CODIGO = :C");

// Empty text is stored as NULL. The null still carries its type, so the parameter is a text
// without a value. A text of blanks is not empty and is stored as it is.
QVariant textoOuNulo(const QString& t) {
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}
// Zero means "none chosen" in these code fields and is stored as NULL, so no row points at a code
// 0.
QVariant inteiroOuNulo(int v) {
    return v == 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(v);
}

// The query must already stand on a row, so callers run proximo() first.
Manifesto lerLinha(const Consulta& c) {
    Manifesto m;
    auto t = [&](const char* coluna) { return c.texto(QLatin1String(coluna)); };
    auto i = [&](const char* coluna) { return int(c.inteiro(QLatin1String(coluna))); };
    m.codigo = i("CODIGO");
    // Tells gravar that the row exists, which makes it update instead of insert.
    m.gravado = true;
    m.empresa = i("FK_EMPRESA");
    m.numero = i("NUMERO_MDFE");
    m.serie = i("SERIE");
    m.data = c.valor(QStringLiteral("DATA")).toDate();
    // A NULL date becomes an invalid QDate, as for a manifest that has not been authorised yet.
    m.dataEmissao = c.valor(QStringLiteral("DATA_EMISSAO")).toDate();
    m.situacao = t("SITUACAO");
    m.tipoMdfe = t("TIPO_MDFE");
    m.tipo = t("TIPO");
    m.transportador = i("FK_TRANSPORTADOR");
    m.motorista = i("FK_MOTORISTA");
    m.placa = t("PLACA");
    m.cargaPropria = t("CARGA_PROPRIA");
    m.origem = i("ID_ORIGEM");
    m.destino = i("ID_DESTINO");
    m.ufInicio = t("UF_INICIO");
    m.ufFim = t("UF_FIM");
    m.unidadeCarga = t("UNIDADE_CARGA");
    m.qtdDocumentos = i("QTD_CTE");
    m.valorCarga = c.moeda(QStringLiteral("VALOR_CARGA"));
    m.qtdCarga = c.moeda(QStringLiteral("QTD_CARGA"));
    m.tipoCarga = i("TIPO_CARGA");
    m.produto = t("PRODUTO_PREDOMINANTE");
    m.codBarra = t("COD_BARRA");
    m.ncm = t("NCM");
    m.infAdFisco = t("INFADFISCO");
    m.infCpl = t("INFCPL");
    m.cnpjResponsavel = t("CNPJ_RESPONSAVEL");
    m.respSeguro = i("RESP_SEGURO");
    m.chave = t("CHAVE");
    m.protocolo = t("PROTOCOLO");
    m.xml = t("XML");
    m.xmlCancelamento = t("XML_CANCELAMENTO");
    m.xmlEncerramento = t("XML_ENCERRAMENTO");
    return m;
}

// The columns the entry screen edits (header, totals, product, texts), with their values.
Parametros colunasEditaveis(const Manifesto& m) {
    // These names must match the placeholders of both the UPDATE and the INSERT in gravar, so a
    // new column has to be added in three places. The carrier goes in as 0 when none is chosen,
    // while driver and cities become NULL. Amounts are rounded and passed as text, the value with
    // two decimals and the quantity with three.
    return {{QStringLiteral(":TIPO_MDFE"), m.tipoMdfe},
            {QStringLiteral(":TIPO"), m.tipo},
            {QStringLiteral(":FK_TRANSPORTADOR"), m.transportador},
            {QStringLiteral(":FK_MOTORISTA"), inteiroOuNulo(m.motorista)},
            {QStringLiteral(":PLACA"), textoOuNulo(m.placa)},
            {QStringLiteral(":CARGA_PROPRIA"), m.cargaPropria},
            {QStringLiteral(":ID_ORIGEM"), inteiroOuNulo(m.origem)},
            {QStringLiteral(":ID_DESTINO"), inteiroOuNulo(m.destino)},
            {QStringLiteral(":UF_INICIO"), textoOuNulo(m.ufInicio)},
            {QStringLiteral(":UF_FIM"), m.ufFim},
            {QStringLiteral(":UNIDADE_CARGA"), m.unidadeCarga},
            {QStringLiteral(":QTD_CTE"), m.qtdDocumentos},
            {QStringLiteral(":VALOR_CARGA"), QVariant::fromValue(m.valorCarga.rounded(2).toString(2))},
            {QStringLiteral(":QTD_CARGA"), QVariant::fromValue(m.qtdCarga.rounded(3).toString(3))},
            {QStringLiteral(":TIPO_CARGA"), m.tipoCarga},
            {QStringLiteral(":PRODUTO_PREDOMINANTE"), textoOuNulo(m.produto)},
            {QStringLiteral(":COD_BARRA"), textoOuNulo(m.codBarra)},
            {QStringLiteral(":NCM"), textoOuNulo(m.ncm)},
            {QStringLiteral(":INFADFISCO"), textoOuNulo(m.infAdFisco)},
            {QStringLiteral(":INFCPL"), textoOuNulo(m.infCpl)},
            {QStringLiteral(":CNPJ_RESPONSAVEL"), textoOuNulo(m.cnpjResponsavel)}};
}

// Rounds first and then writes the same number of decimals, so 12.3456 with 3 places becomes
// 12.346. Passing text avoids a detour through binary floating point.
QString quantia(Currency v, int casas) {
    return v.rounded(casas).toString(casas);
}

} // namespace

// FIRST 1 ends the search at the first row found, since only the existence of one matters.
bool destinatarioEmManifesto(Conexao& conexao, int destinatario) {
    Consulta c(conexao, QStringLiteral("SELECT FIRST 1 1 FROM MDFE_DETALHE WHERE FK_DESTINATARIO = :D"));
    c.bind(QStringLiteral(":D"), destinatario).executar();
    return c.proximo();
}

Manifestos::Manifestos(Conexao& conexao, const Sessao& sessao) : m_conexao(conexao), m_sessao(sessao) {}

// Writes no manifest row: the header exists in memory until gravar inserts it with this code. The
// number is reserved already, so that the one shown can be kept when saving.
Manifesto Manifestos::novo(int serie, const QDate& hoje) {
    Manifesto m;
    m.codigo = int(proximaChave(m_conexao, QStringLiteral("MDFE_MASTER"), QStringLiteral("CODIGO")));
    m.empresa = m_sessao.empresa;
    m.data = hoje;
    m.serie = serie;
    m.numero = proximoNumero(serie, m.empresa, 0);
    return m;
}

// The candidate is the highest saved number plus one; `atual` counts only when the series has no
// manifest yet, and 1 is the last resort. With 57 as the highest the candidate is 58, whatever
// `atual` says; in an empty series `atual` 5 gives 5 and `atual` 0 gives 1. The reservation may
// still return a different number.
int Manifestos::proximoNumero(int serie, int empresa, int atual) {
    Consulta c(m_conexao, QStringLiteral("SELECT MAX(NUMERO_MDFE) QTD FROM MDFE_MASTER WHERE SERIE = :SERIE "
                                         "AND FK_EMPRESA = :EMPRESA"));
    c.bind(QStringLiteral(":SERIE"), serie).bind(QStringLiteral(":EMPRESA"), empresa).executar();
    // MAX returns a row even when no manifest matches, and its NULL is then expected to read as 0.
    const qint64 maior = c.proximo() ? c.inteiro(QStringLiteral("QTD")) : 0;
    return reservar(serie, empresa, maior != 0 ? int(maior + 1) : atual != 0 ? atual : 1);
}

// The text with series and company keeps a separate sequence for each pair: series 1 of company 2
// is "SERIE=1;EMPRESA=2". Callers must use the returned number, not the candidate they sent.
int Manifestos::reservar(int serie, int empresa, int candidato) {
    // Another terminal holding the candidate (shown on its screen, not saved yet) moves this one on.
    return int(reservarNumero(m_conexao, QStringLiteral("MDFE_MASTER"), QStringLiteral("NUMERO_MDFE"),
                              QStringLiteral("SERIE=%1;EMPRESA=%2").arg(serie).arg(empresa), candidato));
}

// The manifest's own code is left out, so a saved row does not count as a clash with itself.
bool Manifestos::numeroOcupado(const Manifesto& m) {
    Consulta dup(m_conexao,
                 QStringLiteral("SELECT FIRST 1 CODIGO FROM MDFE_MASTER WHERE NUMERO_MDFE = :NUMERO "
                                "AND SERIE = :SERIE AND CODIGO <> :CODIGO AND FK_EMPRESA = :EMPRESA"));
    dup.bind(QStringLiteral(":NUMERO"), m.numero)
        .bind(QStringLiteral(":SERIE"), m.serie)
        .bind(QStringLiteral(":CODIGO"), m.codigo)
        .bind(QStringLiteral(":EMPRESA"), m.empresa)
        .executar();
    return dup.proximo();
}

// Gives one entry per repeated number with how often it occurs: number 12 of series 1 on three
// rows returns 1, 12 and 3. Numbers used once are dropped by HAVING.
QList<NumeroRepetido> Manifestos::numerosRepetidos(int empresa) {
    Consulta c(
        m_conexao,
        QStringLiteral("SELECT SERIE, NUMERO_MDFE, COUNT(*) QTD FROM MDFE_MASTER WHERE FK_EMPRESA = :E "
                       "GROUP BY SERIE, NUMERO_MDFE HAVING COUNT(*) > 1 ORDER BY SERIE, NUMERO_MDFE"));
    c.bind(QStringLiteral(":E"), empresa).executar();
    QList<NumeroRepetido> r;
    while (c.proximo())
        r << NumeroRepetido{int(c.inteiro(QStringLiteral("SERIE"))),
                            int(c.inteiro(QStringLiteral("NUMERO_MDFE"))),
                            int(c.inteiro(QStringLiteral("QTD")))};
    return r;
}

std::optional<Manifesto> Manifestos::ler(int codigo) {
    Consulta c(m_conexao, kSelectMaster);
    c.bind(QStringLiteral(":C"), codigo).executar();
    if (!c.proximo())
        return std::nullopt;
    return lerLinha(c);
}

// Changes `m` as well as the table: states are trimmed and put in capitals, and after an insert
// the number and `gravado` are set. The result can be true and still carry a message, when the
// number had to change. Missing fields and an exhausted search for a number return false; other
// database errors are thrown.
Gravacao Manifestos::gravar(Manifesto& m) {
    // Required columns of the table, said in words before the database refuses them.
    if (m.ufFim.trimmed().isEmpty())
        return {false, QStringLiteral("Informe a UF de Destino!")};
    if (m.unidadeCarga.trimmed().isEmpty())
        return {false, QStringLiteral("Informe a Unidade de Carga")};
    // Must come before colunasEditaveis, which copies the values: " sp" is stored as "SP".
    m.ufInicio = m.ufInicio.trimmed().toUpper();
    m.ufFim = m.ufFim.trimmed().toUpper();
    Parametros p = colunasEditaveis(m);
    // An update leaves company, number, series, date, state letter and insurance responsibility as
    // they are in the table, even if they were changed in `m`.
    if (m.gravado) {
        p.push_back({QStringLiteral(":CODIGO"), m.codigo});
        m_conexao.executar(
            QStringLiteral(
                "UPDATE MDFE_MASTER SET TIPO_MDFE = :TIPO_MDFE, TIPO = :TIPO, FK_TRANSPORTADOR = "
                ":FK_TRANSPORTADOR, "
                "FK_MOTORISTA = :FK_MOTORISTA, PLACA = :PLACA, CARGA_PROPRIA = :CARGA_PROPRIA, ID_ORIGEM = "
                ":ID_ORIGEM, ID_DESTINO = :ID_DESTINO, UF_INICIO = :UF_INICIO, UF_FIM = :UF_FIM, "
                "UNIDADE_CARGA = "
                ":UNIDADE_CARGA, QTD_CTE = :QTD_CTE, VALOR_CARGA = :VALOR_CARGA, QTD_CARGA = :QTD_CARGA, "
                "TIPO_CARGA = :TIPO_CARGA, PRODUTO_PREDOMINANTE = :PRODUTO_PREDOMINANTE, COD_BARRA = "
                ":COD_BARRA, "
                "NCM = :NCM, INFADFISCO = :INFADFISCO, INFCPL = :INFCPL, CNPJ_RESPONSAVEL = "
                ":CNPJ_RESPONSAVEL "
                "WHERE CODIGO = :CODIGO"),
            p);
        return {true, QString()};
    }
    // The code comes from novo. Without it the insert would have no usable key, so this is treated
    // as an error of the calling screen and not as a refusal for the user to correct.
    if (m.codigo <= 0)
        throw Erro(QStringLiteral("MDFe sem código: abra a tela de novo."));
    // Kept for two uses: to notice that the number changed, and to put it back when no attempt
    // succeeds.
    const int mostrado = m.numero;
    // The number is reserved for this terminal; the unique number per company and series stands behind it
    // (a row another program inserted without reserving is skipped).
    for (int tentativa = 0; tentativa < 5; ++tentativa) {
        // The try encloses the whole transaction, so a refused insert has left it before the next
        // attempt starts a new one.
        try {
            emTransacao(m_conexao, [&] {
                // The number shown stays while this terminal holds it and no manifest took it.
                m.numero = m.numero > 0 ? reservar(m.serie, m.empresa, m.numero)
                                        : proximoNumero(m.serie, m.empresa, 0);
                // Covers numbers saved by someone else. If 58 was shown but is now taken and is
                // the highest, the next candidate is 59; the loop repeats because the reservation
                // may return another number that is in use.
                while (numeroOcupado(m))
                    m.numero = proximoNumero(m.serie, m.empresa, m.numero + 1);
                // A fresh copy for each attempt: adding to `p` itself would repeat the header
                // parameters on the second round.
                Parametros todos = p;
                todos.insert(todos.end(), {{QStringLiteral(":CODIGO"), m.codigo},
                                           {QStringLiteral(":FK_EMPRESA"), m.empresa},
                                           {QStringLiteral(":NUMERO_MDFE"), m.numero},
                                           {QStringLiteral(":SERIE"), m.serie},
                                           {QStringLiteral(":DATA"), m.data},
                                           {QStringLiteral(":SITUACAO"), m.situacao},
                                           {QStringLiteral(":ID_MUNICIPIO"), QStringLiteral("0")},
                                           {QStringLiteral(":RESP_SEGURO"), m.respSeguro}});
                m_conexao.executar(
                    QStringLiteral(
                        "INSERT INTO MDFE_MASTER (CODIGO, FK_EMPRESA, NUMERO_MDFE, SERIE, DATA, SITUACAO, "
                        "ID_MUNICIPIO, "
                        "RESP_SEGURO, TIPO_MDFE, TIPO, FK_TRANSPORTADOR, FK_MOTORISTA, PLACA, CARGA_PROPRIA, "
                        "ID_ORIGEM, "
                        "ID_DESTINO, UF_INICIO, UF_FIM, UNIDADE_CARGA, QTD_CTE, VALOR_CARGA, QTD_CARGA, "
                        "TIPO_CARGA, "
                        "PRODUTO_PREDOMINANTE, COD_BARRA, NCM, INFADFISCO, INFCPL, CNPJ_RESPONSAVEL) VALUES "
                        "(:CODIGO, "
                        ":FK_EMPRESA, :NUMERO_MDFE, :SERIE, :DATA, :SITUACAO, :ID_MUNICIPIO, :RESP_SEGURO, "
                        ":TIPO_MDFE, "
                        ":TIPO, :FK_TRANSPORTADOR, :FK_MOTORISTA, :PLACA, :CARGA_PROPRIA, :ID_ORIGEM, "
                        ":ID_DESTINO, "
                        ":UF_INICIO, :UF_FIM, :UNIDADE_CARGA, :QTD_CTE, :VALOR_CARGA, :QTD_CARGA, "
                        ":TIPO_CARGA, "
                        ":PRODUTO_PREDOMINANTE, :COD_BARRA, :NCM, :INFADFISCO, :INFCPL, :CNPJ_RESPONSAVEL)"),
                    todos);
            });
        } catch (const ErroBanco& e) {
            // A duplicate key is the one failure worth another attempt; repeating the insert would
            // not cure the others.
            if (!e.chaveDuplicada())
                throw;
            // The refused number is taken, so the next round asks for the one after it: 58 refused
            // means 59 is requested. The fifth refusal ends the loop.
            ++m.numero;
            continue;
        }
        // Set after the transaction has finished, so a failed insert is not mistaken for a stored
        // row at the next save.
        m.gravado = true;
        if (m.numero != mostrado)
            return {true, QStringLiteral("O número %1 já foi usado em outro MDFe desta série: este MDFe foi "
                                         "gravado com o número %2.")
                              .arg(mostrado)
                              .arg(m.numero)};
        return {true, QString()};
    }
    // The screen gets its original number back, and since `gravado` is unchanged another save will
    // try to insert again.
    m.numero = mostrado;
    return {false, QStringLiteral("Já existe MDFe com esta numeração!")};
}

// An empty result means nothing is missing. It looks at the saved row and not at the screen, so
// changes have to be saved before calling it. The checks stop at the first gap, and a manifest
// that does not exist gets the same message as one without documents.
QString Manifestos::verificar(int codigo) {
    const std::optional<Manifesto> m = ler(codigo);
    if (!m)
        return QStringLiteral("Informe os itens da NF-e");
    Consulta c(m_conexao, QStringLiteral("SELECT COUNT(*) QTD FROM MDFE_DETALHE WHERE FK_MDFE_MASTER = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    if (!c.proximo() || c.inteiro(QStringLiteral("QTD")) == 0)
        return QStringLiteral("Informe os itens da NF-e");
    if (m->placa.trimmed().isEmpty())
        return QStringLiteral("Informe a Placa");
    if (m->unidadeCarga.trimmed().isEmpty())
        return QStringLiteral("Informe a Unidade de Carga");
    if (m->ufInicio.trimmed().isEmpty())
        return QStringLiteral("Informe a UF de Origem!");
    if (m->ufFim.trimmed().isEmpty())
        return QStringLiteral("Informe a UF de Destino!");
    if (m->produto.trimmed().isEmpty())
        return QStringLiteral("Informe o Produto Predominante");
    return QString();
}

// Rows come in code order. ImportacaoMDFe also uses this list to learn whether the manifest
// already has documents, which fixes its type.
QList<DocumentoManifesto> Manifestos::documentos(int manifesto) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT * FROM MDFE_DETALHE WHERE FK_MDFE_MASTER = :M ORDER BY CODIGO"));
    c.bind(QStringLiteral(":M"), manifesto).executar();
    QList<DocumentoManifesto> r;
    while (c.proximo()) {
        DocumentoManifesto d;
        d.codigo = int(c.inteiro(QStringLiteral("CODIGO")));
        d.manifesto = manifesto;
        d.chave = c.texto(QStringLiteral("CHAVE"));
        d.numero = int(c.inteiro(QStringLiteral("NUMERO")));
        d.destinatario = int(c.inteiro(QStringLiteral("FK_DESTINATARIO")));
        d.valor = c.moeda(QStringLiteral("VALOR"));
        d.peso = c.moeda(QStringLiteral("PESO"));
        d.empresa = int(c.inteiro(QStringLiteral("FK_EMPRESA")));
        d.usuario = int(c.inteiro(QStringLiteral("FK_USUARIO")));
        r << d;
    }
    return r;
}

// The totals in the header are not touched, and the code alone does not tell which manifest it
// was, so the caller has to run totalizar afterwards.
void Manifestos::excluirDocumento(int codigo) {
    m_conexao.executar(QStringLiteral("DELETE FROM MDFE_DETALHE WHERE CODIGO = :C"),
                       {{QStringLiteral(":C"), codigo}});
}

// Looks in this manifest alone; the same key in another one does not count.
bool Manifestos::temDocumento(int manifesto, const QString& chave) {
    Consulta c(
        m_conexao,
        QStringLiteral("SELECT FIRST 1 CODIGO FROM MDFE_DETALHE WHERE FK_MDFE_MASTER = :M AND CHAVE = :K"));
    c.bind(QStringLiteral(":M"), manifesto).bind(QStringLiteral(":K"), chave).executar();
    return c.proximo();
}

// Fills in `d.codigo` and writes the row as given. It neither looks for a repeated key nor updates
// the totals: the import calls recusa before and totalizar after, in one transaction, and another
// caller has to do the same. A recipient of 0 is stored as NULL.
void Manifestos::adicionarDocumento(DocumentoManifesto& d) {
    d.codigo = int(proximaChave(m_conexao, QStringLiteral("MDFE_DETALHE"), QStringLiteral("CODIGO")));
    m_conexao.executar(
        QStringLiteral(
            "INSERT INTO MDFE_DETALHE (CODIGO, FK_MDFE_MASTER, CHAVE, NUMERO, FK_DESTINATARIO, VALOR, "
            "PESO, FK_EMPRESA, FK_USUARIO) VALUES (:C, :M, :K, :N, :D, :V, :P, :E, :U)"),
        {{QStringLiteral(":C"), d.codigo},
         {QStringLiteral(":M"), d.manifesto},
         {QStringLiteral(":K"), d.chave},
         {QStringLiteral(":N"), d.numero},
         {QStringLiteral(":D"), inteiroOuNulo(d.destinatario)},
         {QStringLiteral(":V"), quantia(d.valor, 2)},
         {QStringLiteral(":P"), quantia(d.peso, 3)},
         {QStringLiteral(":E"), d.empresa},
         {QStringLiteral(":U"), d.usuario}});
}

// Sums the rows afresh instead of adding to the old totals, so it can be repeated without harm to
// the figures. Documents of 100.00 and 50.25 weighing 10.5 and 2 give a count of 2, a value of
// 150.25 and a quantity of 12.500. The cargo unit is set to '1' whatever was chosen before.
void Manifestos::totalizar(int manifesto) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT COUNT(*) ITEM, SUM(MDF.VALOR) VALOR, SUM(MDF.PESO) PESO FROM "
                              "MDFE_DETALHE MDF WHERE MDF.FK_MDFE_MASTER = :ID"));
    c.bind(QStringLiteral(":ID"), manifesto).executar();
    // The result needs no test: COUNT and SUM without GROUP BY return one row even when there are
    // no documents.
    c.proximo();
    m_conexao.executar(
        QStringLiteral("UPDATE MDFE_MASTER SET QTD_CTE = :Q, VALOR_CARGA = :V, QTD_CARGA = :P, "
                       "UNIDADE_CARGA = '1' WHERE CODIGO = :ID"),
        {{QStringLiteral(":Q"), c.inteiro(QStringLiteral("ITEM"))},
         {QStringLiteral(":V"), quantia(c.moeda(QStringLiteral("VALOR")), 2)},
         {QStringLiteral(":P"), quantia(c.moeda(QStringLiteral("PESO")), 3)},
         {QStringLiteral(":ID"), manifesto}});
}

// The states come back in code order, which is what gives the route its sequence.
QList<PercursoManifesto> Manifestos::percurso(int manifesto) {
    Consulta c(
        m_conexao,
        QStringLiteral("SELECT CODIGO, UF FROM MDFE_PERCURSO WHERE FK_MDFE_MASTER = :M ORDER BY CODIGO"));
    c.bind(QStringLiteral(":M"), manifesto).executar();
    QList<PercursoManifesto> r;
    while (c.proximo())
        r << PercursoManifesto{int(c.inteiro(QStringLiteral("CODIGO"))), c.texto(QStringLiteral("UF"))};
    return r;
}

// Blank input is simply ignored and returns false, while a text of another length than two is an
// error: " sp " is stored as "SP", but "SPX" throws.
bool Manifestos::adicionarPercurso(int manifesto, const QString& uf) {
    const QString u = uf.trimmed().toUpper();
    if (u.isEmpty())
        return false;
    if (u.size() != 2)
        throw Erro(QStringLiteral("UF do percurso inválida: %1").arg(u));
    const qint64 codigo = proximaChave(m_conexao, QStringLiteral("MDFE_PERCURSO"), QStringLiteral("CODIGO"));
    m_conexao.executar(
        QStringLiteral("INSERT INTO MDFE_PERCURSO (CODIGO, FK_MDFE_MASTER, UF) VALUES (:C, :M, :U)"),
        {{QStringLiteral(":C"), codigo}, {QStringLiteral(":M"), manifesto}, {QStringLiteral(":U"), u}});
    return true;
}

void Manifestos::excluirPercurso(int codigo) {
    m_conexao.executar(QStringLiteral("DELETE FROM MDFE_PERCURSO WHERE CODIGO = :C"),
                       {{QStringLiteral(":C"), codigo}});
}

// This table points to the manifest through FK_MDFE, not FK_MDFE_MASTER as the document and route
// tables do.
QList<Seguradora> Manifestos::seguradoras(int manifesto) {
    Consulta c(m_conexao, QStringLiteral("SELECT * FROM MDFE_SEGURADORA WHERE FK_MDFE = :M ORDER BY CODIGO"));
    c.bind(QStringLiteral(":M"), manifesto).executar();
    QList<Seguradora> r;
    while (c.proximo()) {
        Seguradora s;
        s.codigo = int(c.inteiro(QStringLiteral("CODIGO")));
        s.manifesto = manifesto;
        s.responsavel = c.texto(QStringLiteral("RESPONSAVEL"));
        s.nome = c.texto(QStringLiteral("NOME"));
        s.cnpj = c.texto(QStringLiteral("CNPJ"));
        s.apolice = c.texto(QStringLiteral("APOLICE"));
        s.valorSegurado = c.moeda(QStringLiteral("VALOR_SEGURADO"));
        r << s;
    }
    return r;
}

// A code of 0 means a new insurer. Then the code and the insured value are written back into `s`,
// so saving the same object again updates that row.
void Manifestos::gravarSeguradora(Seguradora& s) {
    Parametros p{{QStringLiteral(":R"), s.responsavel},
                 {QStringLiteral(":N"), s.nome},
                 {QStringLiteral(":J"), s.cnpj},
                 {QStringLiteral(":A"), s.apolice}};
    // The insured value and the manifest are left out of the update, so a changed `valorSegurado`
    // in `s` is not stored.
    if (s.codigo != 0) {
        p.push_back({QStringLiteral(":C"), s.codigo});
        m_conexao.executar(
            QStringLiteral("UPDATE MDFE_SEGURADORA SET RESPONSAVEL = :R, NOME = :N, CNPJ = :J, "
                           "APOLICE = :A WHERE CODIGO = :C"),
            p);
        return;
    }
    const std::optional<Manifesto> m = ler(s.manifesto);
    // Taken from the saved header at this moment, replacing what the caller had put there. Later
    // imports change the cargo value but not this copy. An unknown manifest gives a default
    // amount.
    s.valorSegurado = m ? m->valorCarga : Currency();
    s.codigo = int(proximaChave(m_conexao, QStringLiteral("MDFE_SEGURADORA"), QStringLiteral("CODIGO")));
    p.insert(p.end(), {{QStringLiteral(":C"), s.codigo},
                       {QStringLiteral(":M"), s.manifesto},
                       {QStringLiteral(":V"), quantia(s.valorSegurado, 4)}});
    m_conexao.executar(
        QStringLiteral("INSERT INTO MDFE_SEGURADORA (CODIGO, FK_MDFE, RESPONSAVEL, NOME, CNPJ, "
                       "APOLICE, VALOR_SEGURADO) VALUES (:C, :M, :R, :N, :J, :A, :V)"),
        p);
}

// The endorsements go first because they refer to the insurer; in the other order they would point
// to a missing row in between. One transaction keeps both deletions together.
void Manifestos::excluirSeguradora(int codigo) {
    Transacao t(m_conexao);
    m_conexao.executar(QStringLiteral("DELETE FROM MDFE_AVERBACAO WHERE FK_MDFE_SEGURADORA = :C"),
                       {{QStringLiteral(":C"), codigo}});
    m_conexao.executar(QStringLiteral("DELETE FROM MDFE_SEGURADORA WHERE CODIGO = :C"),
                       {{QStringLiteral(":C"), codigo}});
    t.commit();
}

QList<Averbacao> Manifestos::averbacoes(int seguradora) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT CODIGO, AVERBACAO FROM MDFE_AVERBACAO WHERE FK_MDFE_SEGURADORA "
                              "= :S ORDER BY CODIGO"));
    c.bind(QStringLiteral(":S"), seguradora).executar();
    QList<Averbacao> r;
    while (c.proximo())
        r << Averbacao{int(c.inteiro(QStringLiteral("CODIGO"))), seguradora,
                       c.texto(QStringLiteral("AVERBACAO"))};
    return r;
}

// The insurer must be saved first, since a code of 0 is refused. Blank numbers are refused in the
// same way, with false and no row; accepted ones are stored without outer spaces.
bool Manifestos::adicionarAverbacao(int seguradora, const QString& numero) {
    if (numero.trimmed().isEmpty() || seguradora == 0)
        return false;
    const qint64 codigo = proximaChave(m_conexao, QStringLiteral("MDFE_AVERBACAO"), QStringLiteral("CODIGO"));
    m_conexao.executar(
        QStringLiteral(
            "INSERT INTO MDFE_AVERBACAO (CODIGO, FK_MDFE_SEGURADORA, AVERBACAO) VALUES (:C, :S, :A)"),
        {{QStringLiteral(":C"), codigo},
         {QStringLiteral(":S"), seguradora},
         {QStringLiteral(":A"), numero.trimmed()}});
    return true;
}

void Manifestos::excluirAverbacao(int codigo) {
    m_conexao.executar(QStringLiteral("DELETE FROM MDFE_AVERBACAO WHERE CODIGO = :C"),
                       {{QStringLiteral(":C"), codigo}});
}

// Builds the query in steps: company and period, then a condition that depends on `coluna`, then
// the state and the order. The same `coluna` picks the searched and the sorted column. What the
// user typed reaches the database as parameters and does not become part of the SQL.
QList<LinhaManifesto> Manifestos::lista(const FiltroManifestos& f) {
    QString sql =
        QStringLiteral("SELECT MDFE.* FROM MDFE_MASTER MDFE WHERE MDFE.CODIGO > 0 AND MDFE.FK_EMPRESA = "
                       ":EMPRESA AND MDFE.DATA >= :INICIO AND MDFE.DATA <= :FIM");
    Parametros p{{QStringLiteral(":EMPRESA"), f.empresa},
                 {QStringLiteral(":INICIO"), f.inicio},
                 {QStringLiteral(":FIM"), f.fim}};
    const QString texto = f.texto.trimmed();
    // Decides between "contains" and "begins with": for the text 352 the pattern is %352% or 352%.
    // The number column ignores it and searches from the beginning.
    const QString prefixo = f.porParte ? QStringLiteral("%") : QString();
    switch (f.coluna) {
    // The number is compared as text, so typing 12 finds 12, 120 and 1234.
    case 0:
        if (!texto.isEmpty()) {
            sql += QStringLiteral(" AND CAST(MDFE.NUMERO_MDFE AS VARCHAR(12)) LIKE :TEXTO");
            p.push_back({QStringLiteral(":TEXTO"), texto + QLatin1Char('%')});
        }
        break;
    case 2:
        sql += QStringLiteral(" AND MDFE.CHAVE LIKE :TEXTO");
        p.push_back({QStringLiteral(":TEXTO"), prefixo + texto + QLatin1Char('%')});
        break;
    case 3:
        if (!texto.isEmpty()) {
            sql += QStringLiteral(" AND MDFE.PROTOCOLO LIKE :TEXTO");
            p.push_back({QStringLiteral(":TEXTO"), prefixo + texto + QLatin1Char('%')});
        }
        break;
    case 4:
        if (!texto.isEmpty()) {
            // Text that is no number leaves the condition out.
            QString numero = texto;
            // The dots must go before the comma turns into one: 1.234,50 becomes 1234,50 and then
            // 1234.50. The other way round the decimal point would be removed with the rest.
            numero.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
            if (const auto v = Currency::parse(numero)) {
                // The amount is a lower limit, so 1000 lists manifests of 1000.00 and above.
                sql += QStringLiteral(" AND MDFE.VALOR_CARGA >= :VALOR");
                p.push_back({QStringLiteral(":VALOR"), v->toString(2)});
            }
        }
        break;
    // Column 1, the date, ends up here: the period is already a condition and the text is not
    // used.
    default:
        break;
    }
    // Applies whichever column is chosen, so a list shows manifests of one state.
    sql += QStringLiteral(" AND MDFE.SITUACAO = :SITUACAO");
    p.push_back({QStringLiteral(":SITUACAO"), f.situacao});
    // The position in this array is the value of `coluna`, so its order has to match the case
    // labels above.
    static const char* const ordens[] = {"MDFE.NUMERO_MDFE", "MDFE.DATA", "MDFE.CHAVE", "MDFE.PROTOCOLO",
                                         "MDFE.VALOR_CARGA"};
    // Values outside 0 to 4 fall back to the number column, which also keeps the index within the
    // array.
    const int coluna = f.coluna >= 0 && f.coluna < 5 ? f.coluna : 0;
    // A column name cannot be bound as a parameter, so it is joined to the text; it comes from the
    // fixed array and not from the input.
    sql += QStringLiteral(" ORDER BY ") + QLatin1String(ordens[coluna]) +
           (f.descendente ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    Consulta c(m_conexao, sql);
    c.bind(p).executar();
    QList<LinhaManifesto> r;
    while (c.proximo()) {
        LinhaManifesto l;
        l.codigo = int(c.inteiro(QStringLiteral("CODIGO")));
        l.numero = int(c.inteiro(QStringLiteral("NUMERO_MDFE")));
        l.data = c.valor(QStringLiteral("DATA")).toDate();
        l.chave = c.texto(QStringLiteral("CHAVE"));
        l.protocolo = c.texto(QStringLiteral("PROTOCOLO"));
        l.situacao = c.texto(QStringLiteral("SITUACAO"));
        l.xml = c.texto(QStringLiteral("XML"));
        l.valorCarga = c.moeda(QStringLiteral("VALOR_CARGA"));
        r << l;
    }
    return r;
}

// Stores what a transmission produced without changing the state letter or the issue date, so the
// manifest stays in the state it had. autorizar writes the same columns and those two as well.
void Manifestos::gravarEnvio(int codigo, const QString& chave, const QString& protocolo, const QString& xml) {
    m_conexao.executar(
        QStringLiteral("UPDATE MDFE_MASTER SET CHAVE = :K, PROTOCOLO = :P, XML = :X WHERE CODIGO = :C"),
        {{QStringLiteral(":K"), chave},
         {QStringLiteral(":P"), protocolo},
         {QStringLiteral(":X"), xml},
         {QStringLiteral(":C"), codigo}});
}

// Key, protocol, XML, issue date and state 'T' go in one statement, so the row does not show the
// new state without the data that belongs to it. The current state is not checked here.
void Manifestos::autorizar(int codigo, const QString& chave, const QString& protocolo, const QString& xml,
                           const QDate& hoje) {
    m_conexao.executar(
        QStringLiteral("UPDATE MDFE_MASTER SET CHAVE = :K, PROTOCOLO = :P, XML = :X, DATA_EMISSAO "
                       "= :D, SITUACAO = 'T' WHERE CODIGO = :C"),
        {{QStringLiteral(":K"), chave},
         {QStringLiteral(":P"), protocolo},
         {QStringLiteral(":X"), xml},
         {QStringLiteral(":D"), hoje},
         {QStringLiteral(":C"), codigo}});
}

// Key, protocol and the original XML stay, and the event's XML goes into a column of its own. An
// empty event text is stored as NULL.
void Manifestos::cancelar(int codigo, const QString& xmlEvento) {
    m_conexao.executar(
        QStringLiteral("UPDATE MDFE_MASTER SET SITUACAO = 'C', XML_CANCELAMENTO = :X WHERE CODIGO = :C"),
        {{QStringLiteral(":X"), textoOuNulo(xmlEvento)}, {QStringLiteral(":C"), codigo}});
}

// Changes the letter alone and does not check it against the known ones, nor whether the move from
// the present state makes sense.
void Manifestos::definirSituacao(int codigo, const QString& letra) {
    m_conexao.executar(QStringLiteral("UPDATE MDFE_MASTER SET SITUACAO = :S WHERE CODIGO = :C"),
                       {{QStringLiteral(":S"), letra}, {QStringLiteral(":C"), codigo}});
}

// Replaces the company's whole list, including rows already marked 'E'. As one transaction, a
// failure halfway brings the former list back instead of leaving it empty or partial.
void Manifestos::substituirNaoEncerrados(int empresa, const QList<NaoEncerrado>& lista) {
    emTransacao(m_conexao, [&] {
        m_conexao.executar(QStringLiteral("DELETE FROM MDFE_ENCERRAR WHERE FK_EMPRESA = :E"),
                           {{QStringLiteral(":E"), empresa}});
        for (const NaoEncerrado& n : lista) {
            const QString chave = n.chave.trimmed();
            if (chave.isEmpty())
                continue;
            // Matching by key means that a key repeated in `lista` updates its row, so the last
            // protocol stays. A key held under another company moves to this one. Keys are cut to
            // 44 characters and protocols to 20.
            m_conexao.executar(
                QStringLiteral("UPDATE OR INSERT INTO MDFE_ENCERRAR (CHAVE, PROTOCOLO, FK_EMPRESA, "
                               "SITUACAO) VALUES (:K, :P, :E, 'A') MATCHING (CHAVE)"),
                {{QStringLiteral(":K"), chave.left(44)},
                 {QStringLiteral(":P"), n.protocolo.trimmed().left(20)},
                 {QStringLiteral(":E"), empresa}});
        }
    });
}

// A row without a state counts as open: COALESCE turns NULL into 'A', whereas a plain comparison
// of NULL with 'E' would drop it. The order is by key, the first column.
QList<NaoEncerrado> Manifestos::naoEncerrados(int empresa) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT CHAVE, PROTOCOLO FROM MDFE_ENCERRAR WHERE FK_EMPRESA = :ID AND "
                              "COALESCE(SITUACAO, 'A') <> 'E' ORDER BY 1"));
    c.bind(QStringLiteral(":ID"), empresa).executar();
    QList<NaoEncerrado> r;
    while (c.proximo())
        r << NaoEncerrado{c.texto(QStringLiteral("CHAVE")), c.texto(QStringLiteral("PROTOCOLO"))};
    return r;
}

// Works by key because a manifest on the list to be closed need not have a row in MDFE_MASTER; an
// update that matches no row changes nothing. Both tables change together, so they do not disagree
// about the closing.
void Manifestos::marcarEncerrado(const QString& chave, const QString& xmlEvento) {
    Transacao t(m_conexao);
    m_conexao.executar(QStringLiteral("UPDATE MDFE_ENCERRAR SET SITUACAO = 'E' WHERE CHAVE = :K"),
                       {{QStringLiteral(":K"), chave}});
    m_conexao.executar(
        QStringLiteral("UPDATE MDFE_MASTER MDFE SET SITUACAO = 'E', XML_ENCERRAMENTO = :X WHERE CHAVE = :K"),
        {{QStringLiteral(":K"), chave}, {QStringLiteral(":X"), textoOuNulo(xmlEvento)}});
    t.commit();
}

QList<Transportadora> Manifestos::transportadoras() {
    pessoas::CadastroTransportadoras cadastro(m_conexao, m_sessao);
    QList<Transportadora> r;
    for (const auto& l : cadastro.listar({}))
        r << Transportadora{
            l.value(QStringLiteral("CODIGO")).toInt(), l.value(QStringLiteral("NOME")).toString(),
            l.value(QStringLiteral("CNPJ")).toString(), l.value(QStringLiteral("IE")).toString(),
            l.value(QStringLiteral("UF")).toString()};
    // QString compares by character code, so capitals come before small letters and accented
    // initials after Z. Equal names keep the order in which the register returned them.
    std::stable_sort(r.begin(), r.end(),
                     [](const Transportadora& a, const Transportadora& b) { return a.nome < b.nome; });
    return r;
}

// Reads the full list and searches it, so a loop over many codes is better served by calling
// transportadoras once. An unknown code gives no value.
std::optional<Transportadora> Manifestos::transportadora(int codigo) {
    for (const Transportadora& t : transportadoras())
        if (t.codigo == codigo)
            return t;
    return std::nullopt;
}

// The carrier is handed to the register, which supplies the drivers; the order by name is made
// here with the same comparison as for carriers.
QList<Motorista> Manifestos::motoristas(int transportadora) {
    pessoas::CadastroMotoristas cadastro(m_conexao, m_sessao, transportadora);
    QList<Motorista> r;
    for (const auto& l : cadastro.motoristas())
        r << Motorista{l.value(QStringLiteral("CODIGO")).toInt(), l.value(QStringLiteral("NOME")).toString(),
                       l.value(QStringLiteral("CPF")).toString()};
    std::stable_sort(r.begin(), r.end(),
                     [](const Motorista& a, const Motorista& b) { return a.nome < b.nome; });
    return r;
}

// The state is part of the text, as in "Santos - SP", because cities in different states can share
// a name.
Lista Manifestos::cidades() {
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO, DESCRICAO, UF FROM CIDADE ORDER BY DESCRICAO"));
    c.executar();
    Lista r;
    while (c.proximo())
        r << ItemLista{c.inteiro(QStringLiteral("CODIGO")), c.texto(QStringLiteral("DESCRICAO")) +
                                                                QStringLiteral(" - ") +
                                                                c.texto(QStringLiteral("UF"))};
    return r;
}

// An unknown code, such as the 0 of a manifest without a city, gives an empty text and no error.
QString Manifestos::nomeCidade(int codigo) {
    Consulta c(m_conexao, QStringLiteral("SELECT DESCRICAO FROM CIDADE WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    return c.proximo() ? c.texto(QStringLiteral("DESCRICAO")) : QString();
}

} // namespace ortaga::mdfe
