/*
 * Puts one NF-e or CT-e, found in the database or read from an XML file, into an open manifest.
 * doBanco and doXml turn their source into the same parts: a key, a number, value, weight, a
 * recipient and a Rota. recusa then checks the manifest and the key, registrarDestinatario finds
 * or inserts the recipient where the document needs it, and gravar writes the route, the document
 * row and the totals. Business refusals travel back as an Importacao with a message, and a refusal
 * inside the transaction also undoes a recipient inserted on the way.
 */
#include "ImportacaoMDFe.h"

#include "Cadastros.h"
#include "ConfigMDFe.h"
#include "Erro.h"
#include "Manifestos.h"
#include "NotasManifesto.h"
#include "OrtaCTe.h"
#include "OrtaCTeClasses.h"
#include "OrtaCTeConhecimentos.h"
#include "OrtaNFe.h"
#include "OrtaNFeNotasFiscais.h"
#include "xml/OrtaXmlDom.h"

#include <QFileInfo>

namespace ortaga::mdfe {

namespace {

const QString kDuplicado = QStringLiteral("Este documento já foi importado neste MDFe!");

// Also serves as a test: digitos(x) == x holds when x has nothing but digits. An empty text passes
// that test too, so the callers check the length first.
QString digitos(const QString& t) {
    QString r;
    for (const QChar c : t)
        if (c.isDigit())
            r += c;
    return r;
}

// Zero stands for a CEP that the XML did not give, and becomes an empty text rather than "0".
QString cepTexto(int cep) {
    return cep == 0 ? QString() : QString::number(cep);
}

} // namespace

// The text must come as bare digits: one that already has punctuation fails both tests and gives
// an empty result. For example 11122233344 becomes 111.222.333-44, and 11222333000144 becomes
// 11.222.333/0001-44.
QString formatarCnpjCpf(const QString& d) {
    if (d.size() == 11 && digitos(d) == d)
        return d.left(3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) +
               QLatin1Char('-') + d.mid(9);
    if (d.size() == 14 && digitos(d) == d)
        return d.left(2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) +
               QLatin1Char('/') + d.mid(8, 4) + QLatin1Char('-') + d.mid(12);
    return QString();
}

// `passos` must set `resultado`. Since `importado` starts as false, steps that leave it untouched
// are undone as well. The message survives the rollback because `resultado` belongs to the caller,
// and exceptions other than Recusado pass through to the caller.
void ImportacaoMDFe::emTransacaoRecusavel(Importacao& resultado, const std::function<void()>& passos) {
    // A type local to this method, so the catch below cannot swallow an error thrown by the steps
    // themselves.
    struct Recusado {};
    try {
        emTransacao(m_conexao, [&] {
            passos();
            if (!resultado.importado)
                throw Recusado{}; // a recipient registered on the way goes too
        });
    } catch (const Recusado&) {
    }
}

// The connection is kept by reference and must outlive this object, the session is copied, and
// `cadastros` stays owned by the caller.
ImportacaoMDFe::ImportacaoMDFe(Conexao& conexao, const Sessao& sessao, CadastrosTransporte* cadastros)
    : m_conexao(conexao), m_sessao(sessao), m_cadastros(cadastros) {}

Lista ImportacaoMDFe::empresas() {
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO, RAZAO FROM EMPRESA ORDER BY RAZAO"));
    c.executar();
    Lista r;
    while (c.proximo())
        r << ItemLista{c.inteiro(QStringLiteral("CODIGO")), c.texto(QStringLiteral("RAZAO"))};
    return r;
}

// A recipient already on file wins over the document: its stored address is not updated, and the
// route later takes its state and city from the returned record. `dados` supplies these when the
// recipient is new.
Destinatario ImportacaoMDFe::registrarDestinatario(const Destinatario& dados, int empresa) {
    if (const auto existente = m_cadastros->destinatarioPorCnpj(dados.cnpj))
        return *existente;
    Destinatario novo = dados;
    novo.codigo = m_cadastros->inserirDestinatario(dados, m_sessao.usuario, empresa);
    // Reads the new row back so the caller works with what was stored. If it is not found, the
    // given data with the new code is returned.
    if (const auto gravado = m_cadastros->destinatarioPorCnpj(dados.cnpj))
        return *gravado;
    return novo;
}

// Returns the first reason that applies, so the order decides which message the user sees. It runs
// before a recipient is registered and again inside gravar. A manifest without documents may
// change type: one saved as NFE with no rows accepts a CTE, and gravar then stores the new type.
std::optional<QString> ImportacaoMDFe::recusa(int manifesto, const QString& chave, const QString& tipoMdfe) {
    Manifestos manifestos(m_conexao, m_sessao);
    const std::optional<Manifesto> m = manifestos.ler(manifesto);
    if (!m)
        return QStringLiteral("Grave o MDFe antes de importar os documentos!");
    if (m->situacao != situacao::Aberto)
        return QStringLiteral("Só um MDFe em aberto recebe documentos!");
    // The key must be 44 digits with nothing around them; 43 digits, or 44 characters with a space
    // among them, are refused.
    if (chave.size() != 44 || digitos(chave) != chave)
        return QStringLiteral("Chave de acesso do documento inválida: %1").arg(chave);
    // Tested before the type, so a repeated document is reported as repeated.
    if (manifestos.temDocumento(manifesto, chave))
        return kDuplicado;
    // A manifest carries either NF-e (own cargo) or CT-e (a carrier's), never both.
    if (m->tipoMdfe.trimmed() != tipoMdfe && !manifestos.documentos(manifesto).isEmpty())
        return QStringLiteral("Este MDF-e já tem documentos do tipo %1: NF-e e CT-e não podem ir no mesmo "
                              "MDF-e!")
            .arg(m->tipoMdfe.trimmed() == QLatin1String("CTE") ? QStringLiteral("CT-e")
                                                               : QStringLiteral("NF-e"));
    return std::nullopt;
}

// Nothing is written before the check passes, so a refusal here leaves the manifest as it was.
// Callers that registered a recipient first must run this inside emTransacaoRecusavel to have that
// undone too.
Importacao ImportacaoMDFe::gravar(int manifesto, const Rota& r, const QString& chave, int numero,
                                  int destinatario, Currency valor, Currency peso) {
    if (const auto motivo = recusa(manifesto, chave, r.tipoMdfe))
        return {false, *motivo};
    Manifestos manifestos(m_conexao, m_sessao);
    // The dereference relies on recusa, which gives a reason when the manifest does not exist.
    const int empresaManifesto = manifestos.ler(manifesto)->empresa;
    // Origin city and state are overwritten by each import, while the final state follows the
    // destination city: with ID_DESTINO above zero both keep their values, so a second document
    // does not redirect a manifest whose destination is set. CARGA_PROPRIA can be turned to 'S'
    // here but not back. The counts written are provisional, as totalizar replaces them before the
    // commit.
    Transacao t(m_conexao);
    // The carrier and the final destination the user chose stay; the document's fill them when empty.
    m_conexao.executar(
        QStringLiteral(
            "UPDATE MDFE_MASTER SET FK_TRANSPORTADOR = CASE WHEN COALESCE(FK_TRANSPORTADOR, 0) > 0 THEN "
            "FK_TRANSPORTADOR ELSE :T END, UF_INICIO = :UI, UF_FIM = CASE WHEN COALESCE(ID_DESTINO, 0) > 0 "
            "THEN UF_FIM ELSE :UF END, ID_ORIGEM = :O, ID_DESTINO = CASE WHEN COALESCE(ID_DESTINO, 0) > 0 "
            "THEN ID_DESTINO ELSE :D END, TIPO_MDFE = :TM, QTD_CTE = :Q, QTD_CARGA = 0, VALOR_CARGA = 0, "
            "CARGA_PROPRIA = CASE WHEN :CP = 'S' THEN 'S' ELSE CARGA_PROPRIA END WHERE CODIGO = :C"),
        {{QStringLiteral(":T"), r.transportador},
         {QStringLiteral(":UI"), r.ufInicio},
         {QStringLiteral(":UF"), r.ufFim},
         {QStringLiteral(":O"), r.origem},
         {QStringLiteral(":D"), r.destino},
         {QStringLiteral(":TM"), r.tipoMdfe},
         {QStringLiteral(":Q"), r.qtd},
         {QStringLiteral(":CP"), r.cargaPropria ? QStringLiteral("S") : QStringLiteral("N")},
         {QStringLiteral(":C"), manifesto}});
    DocumentoManifesto d;
    d.manifesto = manifesto;
    d.chave = chave;
    d.numero = numero;
    d.destinatario = destinatario;
    d.valor = valor;
    d.peso = peso;
    // The row belongs to the manifest's company, which can differ from the company the document
    // was looked up under.
    d.empresa = empresaManifesto;
    d.usuario = m_sessao.usuario;
    // The row must exist before totalizar runs, because the totals are summed from the stored
    // rows.
    manifestos.adicionarDocumento(d);
    manifestos.totalizar(manifesto);
    t.commit();
    return {true, QString()};
}

QString arquivoInvalido(const QString& caminho) {
    const QString motivo = fiscal::OrtaXmlDom::MotivoArquivo(caminho);
    return QStringLiteral("Arquivo Inválido!") +
           (motivo.isEmpty() ? QString() : QStringLiteral("\r\n") + motivo);
}

bool notaAutorizada(const fiscal::nfe::TNFe& nfe) {
    return nfe.procNFe.cStat == 100 || nfe.procNFe.cStat == 150;
}

// The two kinds part early. A CT-e brings its own route and recipient code, so it goes straight to
// gravar; an NF-e brings a client code, from which a recipient has to be found or registered
// first.
Importacao ImportacaoMDFe::doBanco(int manifesto, TipoDocumento tipo, int empresa, int numero) {
    if (!m_cadastros)
        return {false, semCadastrosTransporte()};
    if (tipo == TipoDocumento::CTe) {
        const std::optional<CTeEmitido> cte = m_cadastros->cte(numero, empresa);
        if (!cte || !cte->autorizado)
            return {false, QStringLiteral("CTe não foi encontrada ou não foi transmitido!")};
        Rota r;
        r.transportador = cte->transportador;
        r.ufInicio = cte->ufInicio;
        r.origem = cte->municipioInicio;
        r.ufFim = cte->ufFim;
        r.destino = cte->municipioFim;
        r.tipoMdfe = QStringLiteral("CTE");
        r.qtd = 1;
        r.cargaPropria = true;
        return gravar(manifesto, r, cte->chave, cte->numero, cte->destinatario, cte->valorCarga,
                      cte->quantidade);
    }
    const std::optional<ortaga::nfe::NotaParaManifesto> nota =
        ortaga::nfe::notaParaManifesto(m_conexao, numero, empresa);
    if (!nota)
        return {false, QStringLiteral("Nota não foi encontrada!")};
    if (!nota->autorizada)
        return {false, QStringLiteral("Nota não foi transmitida!")};
    pessoas::CadastroPessoas pessoas(m_conexao, m_sessao);
    const QVariantMap cliente = pessoas.ler(nota->cliente);
    // A column absent from the record gives an empty text, because QVariantMap::value returns an
    // invalid QVariant for a missing key.
    auto t = [&](const char* coluna) { return cliente.value(QLatin1String(coluna)).toString().trimmed(); };
    Destinatario dados;
    dados.nome = t("RAZAO");
    dados.cnpj = t("CNPJ");
    dados.ie = t("IE");
    dados.endereco = t("ENDERECO");
    dados.numero = t("NUMERO");
    dados.bairro = t("BAIRRO");
    dados.idCidade = cliente.value(QStringLiteral("CODMUN")).toInt();
    dados.cidade = t("MUNICIPIO");
    dados.cep = t("CEP");
    dados.uf = t("UF");
    // Checked before the transaction opens, so a refused note normally causes no recipient to be
    // inserted.
    if (const auto motivo = recusa(manifesto, nota->chave, QStringLiteral("NFE")))
        return {false, *motivo};
    // The route starts at the session's company, whereas `empresa` identifies the note and is
    // passed on with the new recipient.
    const EmpresaMDFe emp = lerEmpresaMDFe(m_conexao, m_sessao.empresa);
    Importacao resultado;
    emTransacaoRecusavel(resultado, [&] {
        const Destinatario dest = registrarDestinatario(dados, empresa);
        Rota r;
        r.transportador = nota->transportador;
        r.ufInicio = emp.uf;
        r.ufFim = dest.uf;
        r.origem = emp.idCidade;
        r.destino = dest.idCidade;
        r.tipoMdfe = QStringLiteral("NFE");
        resultado =
            gravar(manifesto, r, nota->chave, nota->numero, dest.codigo, nota->total, nota->pesoLiquido);
    });
    return resultado;
}

// Reads the first document in the file into plain variables, then follows one path for both kinds.
// Unlike doBanco, a CT-e from a file also has its recipient registered and its route built from
// the company to that recipient.
Importacao ImportacaoMDFe::doXml(int manifesto, TipoDocumento tipo, const QString& caminho) {
    if (!m_cadastros)
        return {false, semCadastrosTransporte()};
    const bool existe = QFileInfo(caminho).isFile();
    Destinatario dados;
    QString chave;
    int numero = 0;
    Currency valor, peso;
    QString tipoMdfe;
    if (tipo == TipoDocumento::CTe) {
        if (!existe)
            return {false, QStringLiteral("Arquivo não encontrado!")};
        fiscal::cte::TOrtaCTe componente;
        componente.Conhecimentos().Clear();
        if (!componente.Conhecimentos().LoadFromFile(caminho, false) ||
            componente.Conhecimentos().Count() == 0)
            return {false, arquivoInvalido(caminho)};
        // `cte` refers into `componente`, which ends with this block, so what the common part
        // needs is copied out here.
        const fiscal::cte::TCTe& cte = componente.Conhecimentos()[0].CTe();
        if (cte.procCTe.cStat != 100 && cte.procCTe.cStat != 150)
            return {false, QStringLiteral("CTe não foi encontrada ou não foi transmitido!")};
        dados.nome = cte.dest.xNome;
        dados.cnpj = formatarCnpjCpf(cte.dest.CNPJCPF);
        dados.ie = cte.dest.IE;
        dados.endereco = cte.dest.enderDest.xLgr;
        dados.numero = cte.dest.enderDest.nro;
        dados.bairro = cte.dest.enderDest.xBairro;
        dados.idCidade = cte.dest.enderDest.cMun;
        dados.cidade = cte.dest.enderDest.xMun;
        dados.cep = cepTexto(cte.dest.enderDest.CEP);
        dados.uf = cte.dest.enderDest.UF;
        // The Id is "CTe" followed by the key; dropping 3 of its 47 characters leaves the 44
        // digits that recusa expects.
        chave = cte.infCTe.Id.mid(3);
        numero = cte.ide.nCT;
        // The cargo's value and its first measure, as the CT-e declares them.
        valor = cte.infCTeNorm.infCarga.vCarga;
        if (cte.infCTeNorm.infCarga.infQ.Count() > 0)
            peso = cte.infCTeNorm.infCarga.infQ[0].qCarga;
        tipoMdfe = QStringLiteral("CTE");
    } else {
        if (!existe)
            return {false, QStringLiteral("Arquivo Inválido!")};
        fiscal::nfe::TOrtaNFe componente;
        componente.NotasFiscais().Clear();
        if (!componente.NotasFiscais().LoadFromFile(caminho, false) || componente.NotasFiscais().Count() == 0)
            return {false, arquivoInvalido(caminho)};
        const fiscal::nfe::TNFe& nfe = componente.NotasFiscais()[0].NFe();
        if (!notaAutorizada(nfe))
            return {false, QStringLiteral("Nota não foi transmitida!")};
        dados.nome = nfe.Dest.xNome;
        dados.cnpj = formatarCnpjCpf(nfe.Dest.CNPJCPF);
        dados.ie = nfe.Dest.IE;
        dados.endereco = nfe.Dest.EnderDest.xLgr;
        dados.numero = nfe.Dest.EnderDest.nro;
        dados.bairro = nfe.Dest.EnderDest.xBairro;
        dados.idCidade = nfe.Dest.EnderDest.cMun;
        dados.cidade = nfe.Dest.EnderDest.xMun;
        dados.cep = cepTexto(nfe.Dest.EnderDest.CEP);
        dados.uf = nfe.Dest.EnderDest.UF;
        // The same cut as for the CT-e, here removing the prefix "NFe".
        chave = nfe.infNFe.ID.mid(3);
        numero = nfe.Ide.nNF;
        valor = nfe.Total.ICMSTot.vNF;
        // A note without volumes carries no weight.
        if (nfe.Transp.Vol.Count() > 0)
            peso = nfe.Transp.Vol[0].pesoL;
        tipoMdfe = QStringLiteral("NFE");
    }
    if (const auto motivo = recusa(manifesto, chave, tipoMdfe))
        return {false, *motivo};
    const EmpresaMDFe emp = lerEmpresaMDFe(m_conexao, m_sessao.empresa);
    Importacao resultado;
    emTransacaoRecusavel(resultado, [&] {
        const Destinatario dest = registrarDestinatario(dados, m_sessao.empresa);
        Rota r;
        // Zero means the file names no carrier for the manifest: gravar keeps one already chosen
        // and otherwise stores 0.
        r.transportador = 0;
        r.tipoMdfe = tipoMdfe;
        r.ufInicio = emp.uf;
        r.ufFim = dest.uf;
        r.origem = emp.idCidade;
        r.destino = dest.idCidade;
        resultado = gravar(manifesto, r, chave, numero, dest.codigo, valor, peso);
    });
    return resultado;
}

} // namespace ortaga::mdfe
