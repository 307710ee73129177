// The road CT-e as its entry window edits it: header, typed documents, insurance, the checks of a save, and
// the import of an NF-e issued by the program or read from a file.

#include "EmissaoCTe.h"
#include "CTeRodoviario.h"
#include "CteTeste.h"
#include "Erro.h"
#include "ImportacaoCTe.h"

#include <QFile>
#include <QTemporaryDir>

namespace ortaga::test {
namespace {

using namespace ortaga::cte_docs;

// The path is glued together by the compiler, so ORTAGA_SOURCE_DIR must be defined as a string
// literal. The NF-e samples belong to the manifest's tests and are shared with them.
QString dadoMDFe(const char* nome) {
    return QStringLiteral(ORTAGA_SOURCE_DIR "/mdfe_docs/tests/data/") + QLatin1String(nome);
}

// Adds to the base fixture the rows an import reads: numbering parameters, one output and one
// entry CFOP, a customer and two NF-e of company 1. Tests open their CT-e through novoCTe() and
// read the stored header back through campos(), so they check the tables and not only the returned
// objects.
class EmissaoCTeTest : public CteTeste {
protected:
    void SetUp() override {
        CteTeste::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function. Without this check
        // the inserts below would run on a half-prepared fixture.
        if (HasFatalFailure())
            return;
        // A single parameters row with number 1 is left, so the first CT-e of a test is numbered
        // 1; the discard test counts on it.
        exec("DELETE FROM VENDAS_PARAMETROS");
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, CTE_SERIE, CTE_NUMERO) VALUES (1, '1', 1)");
        // RDB$DATABASE holds exactly one row, so this inserts one CFOP or, when the code is
        // already there, none. A plain INSERT could collide with an existing row.
        exec("INSERT INTO CFOP (CODIGO, DESCRICAO, TIPO, ATIVO) SELECT 5353, 'FRETE', 'S', 'S' FROM "
             "RDB$DATABASE "
             "WHERE NOT EXISTS (SELECT 1 FROM CFOP WHERE CODIGO = 5353)");
        exec("INSERT INTO CFOP (CODIGO, DESCRICAO, TIPO, ATIVO) SELECT 1353, 'ENTRADA', 'E', 'S' FROM "
             "RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM CFOP WHERE CODIGO = 1353)");
        // Customer 9 is the recipient of both NF-e. Its municipality 4113700 becomes the end of
        // the route, and its punctuated CNPJ is the text later looked for in CTE_DESTINATARIO.
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (9, 1, "
            "'J', "
            "'55.666.777/0001-81', '', 'ATACADO LONDRINA LTDA', 'ATACADO', 'RUA B', '2', 'CENTRO', 4113700, "
            "'LONDRINA', 'PR', '86010000', 'S', 'N', 'N', 'N', 'N', 'N', 'S', CURRENT_DATE)");
        // NF-e 501: two lines of rice (the main product, 30 at most) and one of beans; 502 has no key yet.
        exec("INSERT INTO NFE_MASTER (CODIGO, FKEMPRESA, SERIE, NUMERO, SITUACAO, CHAVE, ID_CLIENTE, "
             "ID_TRANSPORTADOR, TOTAL) VALUES (1, 1, '1', 501, '2', "
             "'41261211222333000181550010000005011000005019', "
             "9, NULL, 1000.00)");
        exec("INSERT INTO NFE_MASTER (CODIGO, FKEMPRESA, SERIE, NUMERO, SITUACAO, ID_CLIENTE, TOTAL) VALUES "
             "(2, 1, "
             "'1', 502, '1', 9, 10.00)");
        // Product 10 stands on two lines so the import has to choose: the expected row takes
        // quantity 30 from the first (not the sum 35) and price 21.50 from the third. The beans
        // cost 99.00, so a choice of the main product by price would show up at once.
        for (const auto& [codigo, item, produto, descricao, unidade, qtd, preco] :
             {std::tuple{1, 1, 10, "ARROZ 5KG", "kg", "30", "20.00"},
              std::tuple{2, 2, 11, "FEIJAO 1KG", "UN", "12", "99.00"},
              std::tuple{3, 3, 10, "ARROZ 5KG", "kg", "5", "21.50"}})
            exec("INSERT INTO NFE_DETALHE (CODIGO, FKNFE, ID_PRODUTO, ITEM, DESCRICAO, UNIDADE, QTD, PRECO, "
                 "TOTAL) "
                 "VALUES (:C, 1, :P, :I, :D, :U, :Q, :PR, 0)",
                 {{":C", codigo},
                  {":P", produto},
                  {":I", item},
                  {":D", QLatin1String(descricao)},
                  {":U", QLatin1String(unidade)},
                  {":Q", QLatin1String(qtd)},
                  {":PR", QLatin1String(preco)}});
    }
    // The CFOP is written straight to the table, past the checks of the entry window. That is how
    // a test can start from an entry code such as 1353.
    int novoCTe(int cfop = 5353) {
        const int codigo = CTesRodoviarios(conexao(), dados->sessao).novo();
        exec("UPDATE CTE_MASTER SET CFOP = :F WHERE CODIGO = :C", {{":F", cfop}, {":C", codigo}});
        return codigo;
    }
    // The expression is spliced into the SQL text, so pass only literals written in the test. In
    // Firebird a NULL operand makes the whole || chain NULL, which reads back as an empty string;
    // wrap nullable columns in COALESCE.
    QString campos(int codigo, const char* expressao) {
        return escalar(QStringLiteral("SELECT %1 FROM CTE_MASTER WHERE CODIGO = :C")
                           .arg(QLatin1String(expressao)),
                       {{":C", codigo}})
            .toString();
    }
};

TEST_F(EmissaoCTeTest, NfeDoBancoPreencheRotaDocumentoEUnidade) {
    const int cte = novoCTe();
    // Two values are planted before the import: the service value must survive it, while sender 5
    // must be gone afterwards (the header reads 0 through COALESCE).
    exec("UPDATE CTE_MASTER SET VALOR_SERVICO = 300, FK_REMETENTE = 5 WHERE CODIGO = :C", {{":C", cte}});
    ImportacaoCTe imp(conexao(), dados->sessao);
    // The stored total is the NF-e's own 1000.00, not 30 x 21.50 = 645.00, and the unit "kg" is
    // stored in upper case.
    const ImportacaoNFe r = imp.doBanco(cte, 1, 501);
    ASSERT_TRUE(r.importado) << r.mensagem.toStdString();
    EXPECT_TRUE(r.aviso.isEmpty());
    // The row keeps the NF-e's number; the main item is the product of the greatest quantity.
    EXPECT_EQ(
        escalar("SELECT NUMERO || '|' || DESCRICAO || '|' || CHAVE || '|' || QTD || '|' || PRECO || '|' || "
                "TOTAL || '|' || UNIDADE FROM CTE_DETALHE")
            .toString(),
        QStringLiteral("501|ARROZ 5KG|41261211222333000181550010000005011000005019|30.000|21.50|1000.00|KG"));
    // The route goes from the company to the customer, the cargo unit is kilograms ("1"), the value typed
    // stays.
    EXPECT_EQ(
        campos(cte, "UFINI || '|' || CODMUNINI || '|' || UFFIM || '|' || CODMUNFIM || '|' || MINICIPIOFIM || "
                    "'|' || VALOR_CARGA || '|' || QTD || '|' || METRAGEM || '|' || VALOR_SERVICO || '|' || "
                    "COALESCE(FK_REMETENTE, 0)"),
        QStringLiteral("PR|4106902|PR|4113700|LONDRINA|1000.00|30.000|1|300.00|0"));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CTE_DESTINATARIO WHERE CNPJ = '55.666.777/0001-81'").toInt(), 1);

    // The same NF-e again is refused: the cargo is not counted twice.
    const ImportacaoNFe again = imp.doBanco(cte, 1, 501);
    EXPECT_FALSE(again.importado);
    EXPECT_EQ(again.mensagem,
              QStringLiteral("A NF-e 41261211222333000181550010000005011000005019 já está neste CT-e."));
    // Were the refused import added anyway, this would read 2000.00.
    EXPECT_EQ(campos(cte, "VALOR_CARGA || ''"), QStringLiteral("1000.00"));

    // Another CT-e may carry it, with a warning once the first is transmitted; the recipient is found again.
    exec("UPDATE CTE_MASTER SET SITUACAO = 'T' WHERE CODIGO = :C", {{":C", cte}});
    // The second CT-e has no documents of its own, so the refusal of a repeated key does not apply
    // and only the warning remains.
    const int outro = novoCTe();
    const ImportacaoNFe segundo = imp.doBanco(outro, 1, 501);
    EXPECT_TRUE(segundo.importado);
    EXPECT_EQ(segundo.aviso, QStringLiteral("Nota já foi cadastrada!"));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CTE_DESTINATARIO").toInt(), 1);
}

TEST_F(EmissaoCTeTest, NfeDoBancoRecusadaSemMudarNada) {
    const int cte = novoCTe();
    ImportacaoCTe imp(conexao(), dados->sessao);
    // NF-e 501 exists, but for company 1: asking for it as company 2 must give the same answer as
    // a number that does not exist. NF-e 502 is found and stopped by its missing key, hence its
    // own message.
    const struct {
        int empresa, numero;
        const char* mensagem;
    } casos[] = {{1, 999, "Nota não foi encontrada ou não foi gerada por este emitente!"},
                 {2, 501, "Nota não foi encontrada ou não foi gerada por este emitente!"},
                 {1, 502, "A NF-e nº 502 não tem chave de acesso: transmita-a antes de importar."}};
    for (const auto& c : casos) {
        const ImportacaoNFe r = imp.doBanco(cte, c.empresa, c.numero);
        EXPECT_FALSE(r.importado) << c.numero;
        EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem)) << c.numero;
    }
    // A CT-e no longer open takes nothing.
    exec("UPDATE CTE_MASTER SET SITUACAO = 'T' WHERE CODIGO = :C", {{":C", cte}});
    // NF-e 501 is importable, so this refusal can come only from the state of the CT-e.
    EXPECT_EQ(imp.doBanco(cte, 1, 501).mensagem, QStringLiteral("Só um CT-e aberto recebe documentos."));
    // Both tables are counted because an import writes to both; a refusal that came too late could
    // leave a recipient without a document.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CTE_DETALHE").toInt(), 0);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CTE_DESTINATARIO").toInt(), 0);
}

TEST_F(EmissaoCTeTest, NfeDoArquivoEArquivoHostil) {
    const int cte = novoCTe();
    ImportacaoCTe imp(conexao(), dados->sessao);
    const ImportacaoNFe r = imp.doXml(cte, dadoMDFe("nfe-autorizada.xml"));
    ASSERT_TRUE(r.importado) << r.mensagem.toStdString();
    EXPECT_EQ(escalar("SELECT NUMERO || '|' || DESCRICAO || '|' || TOTAL FROM CTE_DETALHE").toString(),
              QStringLiteral("1234|CANETA AZUL|1500.50"));
    // METRAGEM keeps the 0 of a new CT-e here, where the rice sold in kilograms turned it into 1.
    EXPECT_EQ(campos(cte, "UFFIM || '|' || CODMUNFIM || '|' || VALOR_CARGA || '|' || METRAGEM"),
              QStringLiteral("SP|3509502|1500.50|0"));
    // The CNPJ is stored with its punctuation, the same form the import from the database leaves,
    // so both ways yield comparable recipients.
    EXPECT_EQ(escalar("SELECT CNPJ || '|' || NOME FROM CTE_DESTINATARIO").toString(),
              QStringLiteral("22.333.444/0001-81|CLIENTE CAMPINAS LTDA"));

    // The bad files go to a fresh CT-e: the first one already holds a row, and the final count
    // must see only what these attempts left.
    const int outro = novoCTe();
    EXPECT_EQ(imp.doXml(outro, QStringLiteral("/nao/existe.xml")).mensagem,
              QStringLiteral("Arquivo Inválido!"));
    // A note without its authorisation protocol was never issued: refused as the manifest refuses it.
    EXPECT_EQ(imp.doXml(outro, dadoMDFe("nfe-sem-protocolo.xml")).mensagem,
              QStringLiteral("Nota não foi transmitida!"));
    // A declared entity is refused before anything is stored.
    EXPECT_ANY_THROW(imp.doXml(outro, dadoMDFe("nfe-doctype.xml")));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CTE_DETALHE WHERE FK_CTE_MASTER = :C", {{":C", outro}}).toInt(),
              0);
}

// Follows one CT-e from an incomplete header to a transmitted row. pendencia() names only the
// first thing missing, in a fixed order, so each step fills one gap and expects the next: plate,
// CST, METRAGEM, items, then nothing.
TEST_F(EmissaoCTeTest, CabecalhoDocumentosSegurosEChecagensDaGravacao) {
    const int cte = novoCTe(1353);
    EmissaoCTe emissao(conexao(), dados->sessao);
    // This copy is edited and saved again and again below; gravar() stores the whole header, so
    // fields set earlier stay in force in later saves.
    CabecalhoCTe c = *emissao.ler(cte);
    EXPECT_EQ(c.situacao, QStringLiteral("A"));
    EXPECT_EQ(c.metragem, QStringLiteral("0")) << "a new CT-e counts cubic metres";
    // Emptied on purpose: the default "0" would satisfy the check, and the request for the
    // Metragem further down could not be seen.
    c.metragem.clear();
    EXPECT_FALSE(c.recebido) << "no amount received typed: the service value";
    // A document needs an active output CFOP.
    LinhaDocumentoCTe d;
    d.numero = 77;
    d.descricao = QStringLiteral("DECLARACAO");
    // Half a cent tells the two ways of rounding apart: 10.005 becomes 10.01 and 3 x 10.01 =
    // 30.03, while rounding only the product 30.015 would give 30.02.
    d.preco = *Currency::parse(QStringLiteral("10.005"));
    d.qtd = Currency::fromInt(3);
    // The message is compared as well as the type, so a try block stands in place of EXPECT_THROW.
    // ADD_FAILURE makes the test fail if no exception comes.
    try {
        emissao.adicionarDocumento(cte, d);
        ADD_FAILURE() << "an entry CFOP took a document";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("CFOP não encontrado!"));
    }
    EXPECT_EQ(emissao.pendencia(cte), QStringLiteral("Informe a Placa"));

    exec("INSERT INTO VEICULOS_CAVALO (PLACA, DESCRICAO, RNTC, UF) VALUES ('ABC1D23', 'SCANIA', '12345678', "
         "'PR')");
    c.cfop = 5353;
    c.placa = QStringLiteral("ABC1D23");
    c.valorServico = *Currency::parse(QStringLiteral("1234.56"));
    // Only the municipality code is set; the name LONDRINA read back below shows that the save
    // fills it in.
    c.codMunFim = 4113700;
    emissao.gravar(c);
    // The total follows the service value, and -1.00 proves that an amount never typed is stored
    // as NULL and not as zero.
    EXPECT_EQ(campos(cte, "TOTAL || '|' || MINICIPIOFIM || '|' || COALESCE(RECEBIDO, -1)"),
              QStringLiteral("1234.56|LONDRINA|-1.00"));
    EXPECT_EQ(emissao.pendencia(cte), QStringLiteral("Informe o CST"));
    c.cst = QStringLiteral("00");
    emissao.gravar(c);
    EXPECT_EQ(emissao.pendencia(cte), QStringLiteral("Informe a Metragem"));
    c.metragem = QStringLiteral("3");
    emissao.gravar(c);
    EXPECT_EQ(emissao.pendencia(cte), QStringLiteral("Informe os itens da NF-e"));
    // The price kept in cents (10.005 to 10.01 half away from zero), the total from it: 30.03.
    emissao.adicionarDocumento(cte, d);
    EXPECT_EQ(emissao.documentos(cte).first().preco, *Currency::parse(QStringLiteral("10.01")));
    EXPECT_EQ(emissao.documentos(cte).first().total, *Currency::parse(QStringLiteral("30.03")));
    // An empty string means that nothing is missing and the CT-e can be saved as complete.
    EXPECT_EQ(emissao.pendencia(cte), QString());
    // Altered: the total follows; a key another row carries is refused.
    LinhaDocumentoCTe alterada = emissao.documentos(cte).first();
    // The row was read back from the table, so it carries the code by which the change finds it.
    // The new total is 2 x 10.01 = 20.02.
    alterada.qtd = Currency::fromInt(2);
    emissao.alterarDocumento(cte, alterada);
    EXPECT_EQ(emissao.documentos(cte).first().total, *Currency::parse(QStringLiteral("20.02")));
    LinhaDocumentoCTe nfe;
    nfe.numero = 501;
    nfe.chave = QStringLiteral("41261211222333000181550010000005011000005019");
    nfe.preco = Currency::fromInt(5);
    emissao.adicionarDocumento(cte, nfe);
    alterada.chave = nfe.chave;
    EXPECT_THROW(emissao.alterarDocumento(cte, alterada), Erro);
    // The NF-e row was added last, so last() picks it. The size is asserted next because the code
    // below calls first() on the list.
    emissao.excluirDocumento(cte, emissao.documentos(cte).last().codigo);
    ASSERT_EQ(emissao.documentos(cte).size(), 1);

    // The responsible party is not free text: the unknown value "qualquer" is replaced by
    // "Emitente do CT-e" when stored.
    emissao.adicionarSeguro(cte, {QStringLiteral("qualquer"), QStringLiteral("SEGURA SA"),
                                  QStringLiteral("A1"), QStringLiteral("AV1"), Currency::fromInt(500)});
    ASSERT_EQ(emissao.seguros(cte).size(), 1);
    EXPECT_EQ(emissao.seguros(cte).first().seguro.responsavel, QStringLiteral("Emitente do CT-e"));

    // Not open any more: nothing changes.
    exec("UPDATE CTE_MASTER SET SITUACAO = 'T' WHERE CODIGO = :C", {{":C", cte}});
    c.valorServico = Currency::fromInt(1);
    EXPECT_THROW(emissao.gravar(c), Erro);
    EXPECT_THROW(emissao.excluirDocumento(cte, emissao.documentos(cte).first().codigo), Erro);
    // Reads the table to show that the refused save did not write its value of 1 before failing.
    EXPECT_EQ(campos(cte, "VALOR_SERVICO || ''"), QStringLiteral("1234.56"));
    EXPECT_FALSE(emissao.descartarSeNovo(cte));
}

TEST_F(EmissaoCTeTest, NovoNuncaGravadoDeixaONumeroParaOProximo) {
    EmissaoCTe emissao(conexao(), dados->sessao);
    const int a = novoCTe();
    EXPECT_EQ(campos(a, "NUMERO"), QStringLiteral("1"));
    // True means the row was removed. Had it stayed, the next CT-e would be numbered 2 and not 1
    // again.
    EXPECT_TRUE(emissao.descartarSeNovo(a));
    const int b = novoCTe();
    EXPECT_EQ(campos(b, "NUMERO"), QStringLiteral("1"));
    // A CT-e with a document is kept.
    emissao.adicionarDocumento(b, LinhaDocumentoCTe{0, 1, QStringLiteral("X"), QString(),
                                                    Currency::fromInt(1), Currency::fromInt(1), Currency()});
    EXPECT_FALSE(emissao.descartarSeNovo(b));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CTE_MASTER").toInt(), 1);
}

} // namespace
} // namespace ortaga::test
