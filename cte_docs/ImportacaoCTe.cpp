/*
 * Brings one NF-e into an open road CT-e, either from the program's own database or from an XML
 * file. Both entry points only gather data into a Nota and hand it to gravar, which does all the
 * writing. Gravar first refuses what cannot be imported, then in one transaction finds or creates
 * the recipient, sets the route, adds the document and recalculates the cargo figures. Expected
 * refusals come back as a message in ImportacaoNFe with importado false; an aviso accompanies a
 * successful import.
 */
#include "ImportacaoCTe.h"

#include "CTeDocsInterno.h"
#include "CTeRodoviario.h"
#include "Cadastros.h"
#include "Erro.h"
#include "ImportacaoMDFe.h"
#include "ItemNFe.h"
#include "NotasFiscais.h"
#include "NotasManifesto.h"
#include "OrtaNFe.h"
#include "OrtaNFeNotasFiscais.h"
#include "TransporteCTe.h"

#include <QFileInfo>

#include <map>

namespace ortaga::cte_docs {

// The common shape of both sources. What a source does not fill in keeps the default given here,
// and gravar relies on those defaults.
struct ImportacaoCTe::Nota {
    QString chave;
    int numero = 0;
    int transportador = 0;
    mdfe::Destinatario destinatario;
    QString descricao, unidade;
    // Quantity 1 is what an XML import uses, as doXml never sets it; the price is then the whole
    // NF-e total.
    Currency qtd = Currency::fromInt(1), preco, total;
    // Set by doBanco alone. In gravar it turns on the notice about transmitted CT-es and the use
    // of the product's unit.
    bool doBanco = false;
};

ImportacaoCTe::ImportacaoCTe(Conexao& conexao, const Sessao& sessao) : m_conexao(conexao), m_sessao(sessao) {}

Lista ImportacaoCTe::empresas() {
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO, RAZAO FROM EMPRESA ORDER BY RAZAO"));
    c.executar();
    Lista r;
    while (c.proximo())
        r << ItemLista{int(c.inteiro(QStringLiteral("CODIGO"))), c.texto(QStringLiteral("RAZAO")).trimmed()};
    return r;
}

// The given company is used just to find the NF-e. The CT-e itself and the start of its route
// still belong to the session's company.
ImportacaoNFe ImportacaoCTe::doBanco(int cte, int empresa, int numero) {
    const std::optional<ortaga::nfe::NotaParaManifesto> nota =
        ortaga::nfe::notaParaManifesto(m_conexao, numero, empresa);
    if (!nota)
        return {false, QStringLiteral("Nota não foi encontrada ou não foi gerada por este emitente!"), {}};
    Nota n;
    n.doBanco = true;
    n.chave = nota->chave;
    n.numero = nota->numero;
    n.transportador = nota->transportador;
    n.total = nota->total;
    // The main item: the product of the greatest quantity, with its greatest quantity and unit price.
    struct Produto {
        Currency qtd, preco;
        QString descricao, unidade;
    };
    // Keyed by product, so an NF-e listing one product on several lines gives a single entry, and
    // iteration runs in ascending product code.
    std::map<int, Produto> produtos;
    for (const ortaga::nfe::ItemNFe& i : ortaga::nfe::NotasFiscais(m_conexao, m_sessao).itens(nota->codigo)) {
        // try_emplace inserts for the first line of a product and otherwise leaves the entry as it
        // is, so description and unit come from that first line.
        auto [it, novo] = produtos.try_emplace(i.idProduto, Produto{i.qtd, i.preco, i.descricao, i.unidade});
        if (!novo) {
            // Quantity and price are raised independently and quantities are not added up. Lines
            // of 10 at 2.00 and 4 at 3.00 yield 10 and 3.00, which may be a pair no line has; the
            // document's total still comes from the NF-e.
            it->second.qtd = std::max(it->second.qtd, i.qtd);
            it->second.preco = std::max(it->second.preco, i.preco);
        }
    }
    const Produto* principal = nullptr;
    // The comparison is strict, so on equal quantities the lowest product code wins. With product
    // 7 at 10 and product 9 at 10, product 7 is kept.
    for (const auto& [codigo, p] : produtos)
        if (!principal || p.qtd > principal->qtd)
            principal = &p;
    // An NF-e without items leaves the pointer null, and the Nota keeps quantity 1 and an empty
    // description.
    if (principal) {
        n.qtd = principal->qtd;
        n.preco = principal->preco;
        n.descricao = principal->descricao;
        n.unidade = principal->unidade.trimmed().toUpper();
    }
    const QVariantMap cliente = pessoas::CadastroPessoas(m_conexao, m_sessao).ler(nota->cliente);
    auto t = [&](const char* coluna) { return cliente.value(QLatin1String(coluna)).toString().trimmed(); };
    mdfe::Destinatario& d = n.destinatario;
    d.nome = t("RAZAO");
    d.cnpj = t("CNPJ");
    d.ie = t("IE");
    d.endereco = t("ENDERECO");
    d.numero = t("NUMERO");
    d.bairro = t("BAIRRO");
    d.idCidade = cliente.value(QStringLiteral("CODMUN")).toInt();
    d.cidade = t("MUNICIPIO");
    d.cep = t("CEP");
    d.uf = t("UF");
    return gravar(cte, n);
}

// The checks run from cheap to costly: the path must be a file, it must load with at least one
// NF-e, and that NF-e must be authorised. Later NF-es in the same file are ignored.
ImportacaoNFe ImportacaoCTe::doXml(int cte, const QString& caminho) {
    if (!QFileInfo(caminho).isFile())
        return {false, QStringLiteral("Arquivo Inválido!"), {}};
    fiscal::nfe::TOrtaNFe componente;
    componente.NotasFiscais().Clear();
    if (!componente.NotasFiscais().LoadFromFile(caminho, false) || componente.NotasFiscais().Count() == 0)
        return {false, mdfe::arquivoInvalido(caminho), {}};
    const fiscal::nfe::TNFe& nfe = componente.NotasFiscais()[0].NFe();
    if (!mdfe::notaAutorizada(nfe))
        return {false, QStringLiteral("Nota não foi transmitida!"), {}};
    Nota n;
    // The Id attribute in the XML is "NFe" followed by the 44-digit key, so skipping three
    // characters leaves the bare key that gravar demands.
    n.chave = nfe.infNFe.ID.mid(3);
    n.numero = nfe.Ide.nNF;
    n.total = nfe.Total.ICMSTot.vNF;
    n.preco = n.total;
    // The description is that of the last item, whereas doBanco takes the product of greatest
    // quantity.
    if (nfe.Det.Count() > 0)
        n.descricao = nfe.Det[nfe.Det.Count() - 1].Prod.xProd;
    mdfe::Destinatario& d = n.destinatario;
    d.nome = nfe.Dest.xNome;
    d.cnpj = mdfe::formatarCnpjCpf(nfe.Dest.CNPJCPF);
    d.ie = nfe.Dest.IE;
    d.endereco = nfe.Dest.EnderDest.xLgr;
    d.numero = nfe.Dest.EnderDest.nro;
    d.bairro = nfe.Dest.EnderDest.xBairro;
    d.idCidade = nfe.Dest.EnderDest.cMun;
    d.cidade = nfe.Dest.EnderDest.xMun;
    // A zero CEP means none was given, and is kept as empty text instead of "0".
    d.cep = nfe.Dest.EnderDest.CEP == 0 ? QString() : QString::number(nfe.Dest.EnderDest.CEP);
    d.uf = nfe.Dest.EnderDest.UF;
    return gravar(cte, n);
}

// All refusals happen before the transaction opens, so a rejected NF-e leaves no trace, not even a
// new recipient.
ImportacaoNFe ImportacaoCTe::gravar(int cte, const Nota& n) {
    // The key must have exactly 44 characters, all digits. An issued NF-e that has no key yet
    // stops here, before an empty key could reach the duplicate check.
    if (n.chave.size() != 44 || digitos(n.chave) != n.chave)
        return {false,
                QStringLiteral("A NF-e nº %1 não tem chave de acesso: transmita-a antes de importar.")
                    .arg(n.numero),
                {}};
    Consulta m(m_conexao,
               QStringLiteral("SELECT SITUACAO FROM CTE_MASTER WHERE CODIGO = :C AND FKEMPRESA = :E"));
    m.bind(QStringLiteral(":C"), cte).bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    if (!m.proximo())
        return {false, QStringLiteral("Grave o CT-e antes de importar!"), {}};
    if (m.texto(QStringLiteral("SITUACAO")).trimmed() != QLatin1String("A"))
        return {false, QStringLiteral("Só um CT-e aberto recebe documentos."), {}};
    // The same NF-e twice in one CT-e would count its cargo twice.
    Consulta dup(m_conexao,
                 QStringLiteral("SELECT FIRST 1 1 FROM CTE_DETALHE WHERE FK_CTE_MASTER = :C AND CHAVE = :K"));
    dup.bind(QStringLiteral(":C"), cte).bind(QStringLiteral(":K"), n.chave).executar();
    if (dup.proximo())
        return {false, QStringLiteral("A NF-e %1 já está neste CT-e.").arg(n.chave), {}};
    ImportacaoNFe r;
    r.importado = true;
    // Looks across all CT-es, of any company, for a transmitted one carrying this key. It only
    // fills in the notice: unlike the duplicate within this CT-e, it does not stop the import.
    if (n.doBanco) {
        Consulta t(m_conexao,
                   QStringLiteral("SELECT FIRST 1 1 FROM CTE_DETALHE D JOIN CTE_MASTER M ON M.CODIGO = "
                                  "D.FK_CTE_MASTER WHERE D.CHAVE = :K AND M.SITUACAO = 'T'"));
        t.bind(QStringLiteral(":K"), n.chave).executar();
        if (t.proximo())
            r.aviso = QStringLiteral("Nota já foi cadastrada!");
    }
    Consulta e(m_conexao, QStringLiteral("SELECT UF, ID_CIDADE, CIDADE FROM EMPRESA WHERE CODIGO = :E"));
    e.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    e.proximo();

    // Recipient, header, document and totals belong together. An exception from any step has to
    // undo the earlier ones, or the CT-e would point to a recipient and route without their
    // document.
    emTransacao(m_conexao, [&] {
        TransporteCTe registros(m_conexao);
        mdfe::Destinatario dest = n.destinatario;
        // A recipient already registered under this CNPJ replaces the NF-e's data entirely, so the
        // end of the route is the registered city even if the NF-e shows another.
        if (const auto existente = registros.destinatarioPorCnpj(dest.cnpj))
            dest = *existente;
        else
            dest.codigo = registros.inserirDestinatario(dest, m_sessao.usuario, m_sessao.empresa);
        // Each import sets the route, recipient and carrier anew, so after several imports the
        // latest one counts. An XML import has no carrier and stores NULL. The company was already
        // verified above, which is why the code alone selects the row.
        m_conexao.executar(
            QStringLiteral("UPDATE CTE_MASTER SET FK_REMETENTE = NULL, FKTRANSPORTADOR = :T, UFINI = :UI, "
                           "UFFIM = :UF, FK_DESTINATARIO = :D, CODMUNINI = :MI, CODMUNFIM = :MF, "
                           "MUNICIPIOINI = :NI, MINICIPIOFIM = :NF WHERE CODIGO = :C"),
            {{QStringLiteral(":T"), n.transportador > 0 ? QVariant(n.transportador) : QVariant()},
             {QStringLiteral(":UI"), e.texto(QStringLiteral("UF")).trimmed()},
             {QStringLiteral(":UF"), dest.uf.left(2)},
             {QStringLiteral(":D"), dest.codigo},
             {QStringLiteral(":MI"), e.valor(QStringLiteral("ID_CIDADE"))},
             {QStringLiteral(":MF"), dest.idCidade},
             {QStringLiteral(":NI"), e.texto(QStringLiteral("CIDADE")).trimmed().left(40)},
             {QStringLiteral(":NF"), dest.cidade.left(40)},
             {QStringLiteral(":C"), cte}});
        // The row's number is the NF-e's, not a product code.
        const DocumentoCTe doc{n.numero, n.descricao, n.chave, n.total};
        DetalheDocumentoCTe x;
        x.qtd = n.qtd;
        x.preco = n.preco;
        x.unidade = n.unidade;
        x.destinatario = dest.codigo;
        CTesRodoviarios(m_conexao, m_sessao).adicionarDocumento(cte, doc, x);
        // The unit as the CT-e layout codes it; a product unit that is no measure counts units.
        const QString metragem =
            n.doBanco ? QString::number(unidadeCarga(n.unidade).value_or(3)) : QStringLiteral("0");
        // Must come after adicionarDocumento, since the sums have to include the new row. They are
        // computed from all rows instead of added to the old value: documents of 100.00 and 250.50
        // give 350.50 whatever the header held before. COALESCE turns an empty sum into 0.
        m_conexao.executar(
            QStringLiteral(
                "UPDATE CTE_MASTER SET VALOR_CARGA = (SELECT COALESCE(SUM(TOTAL), 0) FROM CTE_DETALHE "
                "WHERE FK_CTE_MASTER = :C), QTD = (SELECT COALESCE(SUM(QTD), 0) FROM CTE_DETALHE WHERE "
                "FK_CTE_MASTER = :C), METRAGEM = :M WHERE CODIGO = :C"),
            {{QStringLiteral(":C"), cte}, {QStringLiteral(":M"), metragem}});
    });
    return r;
}

} // namespace ortaga::cte_docs
