/*
 * Drives the people, seller and carrier screens by keyboard and compares what they show with what
 * the database holds. Modal forms are handled through `passos`: a test queues a function, then
 * presses the key or makes the call that opens the form, and the function works on it while that
 * call is still running. The look-up tests extend the fixture twice, first with a local server for
 * CNPJ and CEP, then with one that plays the state's taxpayer registry. Those servers are shared
 * by a whole suite, while the settings that point to them are written again for each test.
 */
#include "DmNFe.h"
#include "OrtaNFe.h"
#include "Permissoes.h"
#include "ServicoNFCe.h"
#include "ServidorHttps.h"
#include "TelasPessoasFixture.h"
#include "TestSupport.h"

namespace ortaga::test {
namespace {

// The three letters given to direitos() are the rights to include, change and delete. With only
// the first, the new button shows and the other two are hidden.
TEST_F(TelasPessoasTest, ListaCriaConsumidorFinalSegueDireitosEAceitaAspasNaPesquisa) {
    direitos(QStringLiteral("MnPessoas"), "S", "N", "N");
    TfrmPessoas t(*contexto);
    t.show();
    // The table was empty, so opening the list created this person with code 1; the list itself
    // leaves it out.
    EXPECT_EQ(escalar(QStringLiteral("SELECT RAZAO FROM PESSOA WHERE CODIGO = 1")).toString(),
              QStringLiteral("CONSUMIDOR FINAL"));
    EXPECT_EQ(t.lista->quantidade(), 0) << "o consumidor final não aparece na lista";
    EXPECT_EQ(t.lista->grpLocalizar->title(), QStringLiteral("F6 | Localizar <<Nome/Razão>>"));
    EXPECT_TRUE(t.bbNovo->isVisibleTo(&t));
    EXPECT_FALSE(t.bbAlterar->isVisibleTo(&t));
    EXPECT_FALSE(t.BtnExcluir->isVisibleTo(&t)) << "excluir pede o direito de excluir";

    pessoa(2, "JOANA D'ARC");
    pessoa(3, "JOANA DARC");
    digitar(t.lista->edtLoc, QStringLiteral("joana d'"));
    EXPECT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join(QStringLiteral(" | ")).toStdString();
    // Only the name with the apostrophe may match: code 3, "JOANA DARC", has none. The search is
    // typed in lower case and still finds the name in capitals.
    ASSERT_EQ(t.lista->quantidade(), 1);
    EXPECT_EQ(t.registroAtual().value(QStringLiteral("RAZAO")).toString(), QStringLiteral("JOANA D'ARC"));
    t.lista->edtLoc->clear();
    // The text must be looked for as a piece of a name. Joined into the SQL as it stands, its OR
    // would hold for every row and the count would not be 0.
    digitar(t.lista->edtLoc, QStringLiteral("X' OR '1'='1"));
    EXPECT_EQ(t.lista->quantidade(), 0);

    // A second opening creates nothing.
    TfrmPessoas outra(*contexto);
    outra.show();
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM PESSOA WHERE RAZAO = 'CONSUMIDOR FINAL'")).toInt(),
              1);
}

// Three deletes on one list: a client with a sale is kept and the reason told, an unlinked person
// stays when the answer is No, and goes when it is Yes. Of the three rows only ANA and BRUNO are
// listed, hence the count of 2 at the start.
TEST_F(TelasPessoasTest, ExcluirPelaListaMostraOVinculoEExcluiOResto) {
    direitos(QStringLiteral("MnPessoas"), "S", "S", "S");
    pessoa(1, "CONSUMIDOR FINAL");
    pessoa(2, "ANA");
    pessoa(3, "BRUNO");
    exec(QStringLiteral("INSERT INTO VENDAS_MASTER (CODIGO, ID_CLIENTE) VALUES (1, 2)"));
    TfrmPessoas t(*contexto);
    t.show();
    ASSERT_TRUE(t.BtnExcluir->isVisibleTo(&t));
    ASSERT_TRUE(t.lista->selecionar(2));
    // The answer is set before the key is pressed, as the question comes up while tecla() is still
    // running.
    mensagens.responderSim();
    tecla(t, Qt::Key_F7);
    EXPECT_TRUE(mensagens.mostrou(
        QStringLiteral("Não foi possível excluir o registro selecionado! Cliente vinculado à uma venda")));
    EXPECT_EQ(t.lista->quantidade(), 2);

    ASSERT_TRUE(t.lista->selecionar(3));
    mensagens.responderNao();
    tecla(t, Qt::Key_F7);
    EXPECT_EQ(t.lista->quantidade(), 2);
    mensagens.responderSim();
    tecla(t, Qt::Key_F7);
    EXPECT_EQ(t.lista->quantidade(), 1);
    EXPECT_TRUE(escalar(QStringLiteral("SELECT RAZAO FROM PESSOA WHERE CODIGO = 3")).isNull());

    // The print carries the list's filters in one line and the people still listed, so ANA must be
    // in it after BRUNO is gone.
    tecla(t, Qt::Key_F4);
    EXPECT_TRUE(
        textoRelatorio().contains(QStringLiteral("TIPO:Clientes | SITUAÇÃO:Ativos | ORDENADO: Nome/Razão")))
        << textoRelatorio().toStdString();
    EXPECT_TRUE(textoRelatorio().contains(QStringLiteral("ANA")));
    ASSERT_FALSE(relatorios.isEmpty());
    EXPECT_EQ(relatorios.last().displayTitle(), QStringLiteral("Relação de Pessoas"))
        << "not the file's name";
}

// With every domain's check the program hands in, each row that names the person keeps it, and the refusal
// says which; an NF-e's carrier and issuer are other registers' codes, not people.
TEST_F(TelasPessoasTest, ExclusaoRecusadaPorCadaTabelaQueNomeiaAPessoa) {
    // Each case is one row that names person 10, the person's client flag and the end of the
    // refusal expected. The flag matters for sales: the same VENDAS_MASTER row gives "Cliente
    // vinculado à uma venda" for a client and "Pessoa vinculada a uma venda." for someone who is
    // not. A new table that names people needs a case here and its name in the clean-up list
    // below.
    struct {
        const char* insercao;
        const char* cli;
        const char* motivo;
    } casos[] = {
        {"INSERT INTO VENDAS_MASTER (CODIGO, ID_CLIENTE) VALUES (1, 10)", "S",
         "Cliente vinculado à uma venda"},
        {"INSERT INTO VENDAS_MASTER (CODIGO, ID_CLIENTE) VALUES (1, 10)", "N",
         "Pessoa vinculada a uma venda."},
        {"INSERT INTO NFE_MASTER (CODIGO, ID_CLIENTE, SITUACAO) VALUES (1, 10, '2')", "N",
         "Pessoa vinculada a uma NF-e."},
        {"INSERT INTO ORCAMENTO (CODIGO, FK_CLIENTE) VALUES (1, 10)", "S",
         "Pessoa vinculada a um orçamento."},
        {"INSERT INTO OS_MASTER (CODIGO, FK_CLIENTE) VALUES (1, 10)", "S",
         "Pessoa vinculada a uma ordem de serviço."},
        {"INSERT INTO OS_MASTER (CODIGO, FK_ATENDENDE) VALUES (1, 10)", "N",
         "Pessoa vinculada a uma ordem de serviço."},
        {"INSERT INTO OS_DETALHE (CODIGO, FK_OS_MASTER, FK_FUNCIONARIO) VALUES (1, 1, 10)", "N",
         "Pessoa vinculada a uma ordem de serviço."},
        {"INSERT INTO CRECEBER (CODIGO, FKCLIENTE, VALOR) VALUES (1, 10, 5)", "S",
         "Pessoa vinculada a uma conta a receber."},
        {"INSERT INTO CRRECEBIMENTO (CODIGO, FKCLIENTE) VALUES (1, 10)", "S",
         "Pessoa vinculada a um recebimento."},
        {"INSERT INTO CPAGAR (CODIGO, FKFORNECE, VALOR) VALUES (1, 10, 5)", "N",
         "Pessoa vinculada a uma conta a pagar."},
        {"INSERT INTO CPPAGAMENTO (CODIGO, FKFORNECEDOR) VALUES (1, 10)", "N",
         "Pessoa vinculada a um pagamento."},
        {"INSERT INTO PESSOA_CONTA (CODIGO, FKPESSOA) VALUES (1, 10)", "S",
         "Pessoa vinculada a um lançamento da ficha de cliente."},
        {"INSERT INTO FORMA_PAGAMENTO (CODIGO, FK_PESSOA) VALUES (1, 10)", "N",
         "Pessoa vinculada a uma forma de pagamento."},
        {"INSERT INTO DEVOLUCA_COMPRA_M (CODIGO, FK_FORNECEDOR) VALUES (1, 10)", "N",
         "Pessoa vinculada a uma devolução de compra."},
        {"INSERT INTO XMLPRODUTO (ID_FORNECEDOR, ID_PRODUTO_FORN, ID_PRODUTO_LOCAL) VALUES (10, 'A1', 1)",
         "N", "Pessoa vinculada a um produto vinculado ao fornecedor."},
        {"INSERT INTO VENDAS_PARAMETROS (EMPRESA, CLIENTE_PADRAO) VALUES (1, 10)", "S",
         "Pessoa vinculada a as configurações fiscais (cliente padrão)."},
    };
    // Takes the checks from the service registered in SetUp, so the cases run against the same
    // list that the screens use.
    pessoas::CadastroPessoas cadastro(contexto->conexao(), contexto->sessao(),
                                      contexto->servico<pessoas::ServicoPessoas>().referencias());
    // No screen loads the rights here, so they are set by hand; a refusal then comes from the link
    // and not from a missing right.
    cadastro.direitos.encontrado = cadastro.direitos.excluir = true;
    const auto contar = [this] { return escalar(QStringLiteral("SELECT COUNT(*) FROM PESSOA")).toInt(); };
    for (const auto& c : casos) {
        pessoa(10, "REFERIDA", "000.000.000-00", c.cli);
        exec(QString::fromUtf8(c.insercao));
        const pessoas::Verificacao v = cadastro.pessoas().excluir(10, cadastro.direitos);
        EXPECT_EQ(v.tipo, pessoas::Verificacao::Tipo::Erro) << c.insercao;
        EXPECT_EQ(v.mensagem, QStringLiteral("Não foi possível excluir o registro selecionado! ") +
                                  QString::fromUtf8(c.motivo))
            << c.insercao;
        // The refusal must also leave the person in the table.
        EXPECT_EQ(contar(), 1) << c.insercao;
        // Each round starts clean, because person 10 is inserted again and must have only the link
        // of its own case. OS_DETALHE goes before OS_MASTER and PESSOA comes last, so rows that
        // name others leave first. The table name is put in with arg() because SQL does not take
        // one as a bound value.
        for (const char* t :
             {"VENDAS_MASTER", "NFE_MASTER", "ORCAMENTO", "OS_DETALHE", "OS_MASTER", "CRECEBER",
              "CRRECEBIMENTO", "CPAGAR", "CPPAGAMENTO", "PESSOA_CONTA", "FORMA_PAGAMENTO",
              "DEVOLUCA_COMPRA_M", "XMLPRODUTO", "VENDAS_PARAMETROS", "PESSOA"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }
    pessoa(10, "SEM VÍNCULO");
    exec(QStringLiteral(
        "INSERT INTO NFE_MASTER (CODIGO, ID_EMITENTE, ID_TRANSPORTADOR, SITUACAO) VALUES (2, 10, 10, '2')"));
    // The same code 10 stands in the issuer and carrier columns and the delete goes through, which
    // shows that the NF-e check does not read them as people.
    EXPECT_TRUE(cadastro.pessoas().excluir(10, cadastro.direitos).ok());
    EXPECT_EQ(contar(), 0);
}

// The orders table of the old program, left in a database brought from it, keeps the people it names.
TEST_F(TelasPessoasTest, PedidoDoBancoAntigoImpedeAExclusao) {
    // The table is made by the test itself, before the deletes. Person 10 is named in it and
    // person 11 is not, so the two results show that the row keeps a person and not the mere
    // presence of the table.
    exec(QStringLiteral("CREATE TABLE PEDIDO_MASTER (CODIGO INTEGER NOT NULL, FKCLIENTE INTEGER)"));
    exec(QStringLiteral("INSERT INTO PEDIDO_MASTER (CODIGO, FKCLIENTE) VALUES (1, 10)"));
    pessoa(10, "REFERIDA");
    pessoa(11, "LIVRE");
    pessoas::Pessoas servico(contexto->conexao(), contexto->servico<pessoas::ServicoPessoas>().referencias());
    Direitos d;
    d.encontrado = d.excluir = true;
    const pessoas::Verificacao v = servico.excluir(10, d);
    EXPECT_EQ(v.mensagem,
              QStringLiteral("Não foi possível excluir o registro selecionado! Pessoa vinculada a "
                             "um pedido."));
    EXPECT_TRUE(servico.excluir(11, d).ok());
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM PESSOA")).toInt(), 1);
}

// With BLOQUEAR_CPF a repeated CPF cannot be saved and the holder is named; the placeholder goes through.
TEST_F(TelasPessoasTest, NovaPessoaPeloF2ComCpfBloqueadoEDepoisVazioDeSinal) {
    // The CPF typed first is MARIA's, so F5 must show her name, keep the form open and return the
    // focus to the document. The placeholder is then accepted although person 1 already has it, so
    // the block does not count it as a repeated CPF.
    direitos(QStringLiteral("MnPessoas"), "S", "S", "N");
    exec(QStringLiteral("UPDATE EMPRESA SET BLOQUEAR_CPF = 'S'"));
    pessoa(1, "CONSUMIDOR FINAL");
    pessoa(2, "MARIA DA SILVA", "529.982.247-25");
    TfrmPessoas t(*contexto);
    t.show();
    // Queued before F2 because the form is modal: tecla(t, Qt::Key_F2) returns only after the form
    // closes, so the checks inside it have to run from here.
    passos.push_back([this](QDialog& d) {
        auto& f = como<TfrmCadPessoa>(d);
        EXPECT_EQ(f.cbTipo->currentText(), QStringLiteral("FÍSICA"));
        EXPECT_EQ(f.cbRegime->currentText(), QStringLiteral("SIMPLES"));
        EXPECT_EQ(f.cidade->cbCidade->currentText(), QStringLiteral("SÃO PAULO - SP")) << "cidade da empresa";
        preencherPessoa(f, QStringLiteral("joana"), QStringLiteral("529.982.247-25"));
        tecla(f, Qt::Key_F5);
        EXPECT_TRUE(mensagens.mostrou(
            QStringLiteral("Já existe pessoa cadastrada com este CPF/CNPJ!\r\nMARIA DA SILVA")));
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.focusWidget(), f.edtCNPJ);
        f.edtCNPJ->setText(QStringLiteral("000.000.000-00"));
        tecla(f, Qt::Key_F5);
        EXPECT_FALSE(f.isVisible());
    });
    tecla(t, Qt::Key_F2);
    // The name was typed as "joana" and is looked up in capitals, as it is stored. The CEP is kept
    // as eight digits.
    Consulta c(conexao(), QStringLiteral("SELECT * FROM PESSOA WHERE RAZAO = 'JOANA'"));
    c.executar();
    ASSERT_TRUE(c.proximo());
    EXPECT_EQ(c.texto(QStringLiteral("TIPO")) + c.texto(QStringLiteral("REGIME_TRIBUTARIO")),
              QStringLiteral("FÍSICASIMPLES"));
    EXPECT_EQ(c.texto(QStringLiteral("MUNICIPIO")), QStringLiteral("SÃO PAULO"));
    EXPECT_EQ(c.texto(QStringLiteral("CEP")), QStringLiteral("01001000"));
    // With no reference typed, the new person's own code is stored as the reference.
    EXPECT_EQ(c.inteiro(QStringLiteral("REFERENCIA")), c.inteiro(QStringLiteral("CODIGO")));
    EXPECT_EQ(t.lista->chaveAtual().toLongLong(), c.inteiro(QStringLiteral("CODIGO")))
        << "a lista vai para ela";
}

// The first contact of a new person runs the save's checks before the person is stored.
TEST_F(TelasPessoasTest, PrimeiroContatoGravaAPessoaSoDepoisDasVerificacoes) {
    // A contact belongs to a stored person, so asking for the first one on a new form has to save
    // the person. The first click fails the checks and must leave the table empty; the second,
    // with the form filled, stores CARLOS and opens the contacts page.
    TfrmCadPessoa tela(*contexto);
    passos.push_back([this](QDialog& d) {
        auto& janela = como<TfrmCadPessoa>(d);
        janela.btnContatoNovo->click();
        EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Digite o Tipo de Pessoa!")));
        EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM PESSOA")).toInt(), 0);
        janela.cbTipo->setCurrentIndex(0);
        // Qt sends activated only when the user picks an item, not for setCurrentIndex, so it is
        // emitted here to run what the form does on a choice.
        emit janela.cbTipo->activated(0);
        preencherPessoa(janela, QStringLiteral("CARLOS"), QStringLiteral("000.000.000-00"));
        // Index 1 is NORMAL, which the last check of the test reads back from the table.
        janela.cbRegime->setCurrentIndex(1);
        janela.btnContatoNovo->click();
        const QVariant codigo = escalar(QStringLiteral("SELECT CODIGO FROM PESSOA WHERE RAZAO = 'CARLOS'"));
        ASSERT_FALSE(codigo.isNull()) << mensagens.textos().join(QStringLiteral(" | ")).toStdString();
        // Page 2 holds the contacts; being there shows that the save let the new contact begin.
        EXPECT_EQ(janela.PageControl1->currentIndex(), 2);
        digitar(janela.edtTitulo, QStringLiteral("ligar na segunda"));
        janela.btnContatoGravar->click();
        EXPECT_EQ(escalar(QStringLiteral("SELECT TITULO FROM PESSOA_CONTATO WHERE FK_PESSOA = :P"),
                          {{QStringLiteral(":P"), codigo}})
                      .toString(),
                  QStringLiteral("LIGAR NA SEGUNDA"));
        EXPECT_EQ(janela.gridContatos->rowCount(), 1);
        EXPECT_EQ(janela.gridContatos->item(0, 2)->text(), QStringLiteral("CARLOS"));
        tecla(janela, Qt::Key_F5);
        EXPECT_FALSE(janela.isVisible());
    });
    const TRetornoCadastro r = tela.incluir();
    // The person was already stored by the contact button, and closing with F5 still has to report
    // a change to the caller.
    EXPECT_TRUE(r.Alterado);
    EXPECT_EQ(escalar(QStringLiteral("SELECT REGIME_TRIBUTARIO FROM PESSOA")).toString(),
              QStringLiteral("NORMAL"));
}

// The photo is kept as a bitmap picture whatever file it came from; "Limpar Imagem" takes it away.
TEST_F(TelasPessoasTest, FotoGuardadaComoBitmapELimpa) {
    pessoa(5, "ANA");
    QTemporaryDir pasta;
    const QString png = pasta.filePath(QStringLiteral("foto.png"));
    QImage imagem(8, 6, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    ASSERT_TRUE(imagem.save(png));
    passos.push_back([png](QDialog& d) {
        auto& f = como<TfrmCadPessoa>(d);
        // Replaces the file dialog, which would otherwise wait for a user; the click on the
        // picture then gets the path of the PNG made above.
        f.escolherFoto = [png](QWidget*) { return png; };
        f.PageControl1->setCurrentIndex(3);
        QTest::mouseClick(f.imgFoto, Qt::LeftButton);
        EXPECT_FALSE(f.imgFoto->pixmap().isNull());
        tecla(f, Qt::Key_F5);
        EXPECT_FALSE(f.isVisible());
    });
    TfrmCadPessoa::alterar(*contexto, 5);
    const QByteArray foto = escalar(QStringLiteral("SELECT FOTO FROM PESSOA WHERE CODIGO = 5")).toByteArray();
    // A BMP file begins with the letters "BM", while a PNG does not, so the picture was converted.
    // The size of 8 by 6 shows that it was not scaled.
    EXPECT_TRUE(foto.startsWith("BM")) << "bitmap";
    EXPECT_EQ(QImage::fromData(foto).size(), QSize(8, 6));

    passos.push_back([](QDialog& d) {
        auto& f = como<TfrmCadPessoa>(d);
        f.btnLimparFoto->click();
        tecla(f, Qt::Key_F5);
    });
    TfrmCadPessoa::alterar(*contexto, 5);
    // Clearing stores a null, not an empty picture.
    EXPECT_TRUE(escalar(QStringLiteral("SELECT FOTO FROM PESSOA WHERE CODIGO = 5")).isNull());
}

// A stored person opens with every field in its box; a date that is none is told after the register's checks
// and nothing is written; the save then changes only what was typed, and the form opens again on it.
TEST_F(TelasPessoasTest, PessoaAlteradaGravaSoODigitadoEReabreComOsValores) {
    // The person is written through the register and not by SQL, with nearly every field filled,
    // so that a field the form forgets to load or save shows up as a difference. `antes` is read
    // back after the write, so the comparison starts from the values as stored.
    pessoas::CadastroPessoas cadastro(conexao(), dados->sessao);
    pessoas::Pessoa p = cadastro.novaPessoa();
    p.tipo = pessoas::Fisica;
    p.documento = QStringLiteral("529.982.247-25");
    p.ie = QStringLiteral("12345");
    p.razao = QStringLiteral("JOANA D'ARC");
    p.fantasia = QStringLiteral("JOANA");
    p.cep = QStringLiteral("01001000");
    p.endereco = QStringLiteral("RUA A");
    p.numero = QStringLiteral("10");
    p.complemento = QStringLiteral("AP 1");
    p.bairro = QStringLiteral("CENTRO");
    p.codMun = 3550308;
    p.municipio = QStringLiteral("SÃO PAULO");
    p.uf = QStringLiteral("SP");
    p.email = QStringLiteral("JOANA@EXEMPLO.COM");
    p.fone1 = QStringLiteral("1133334444");
    p.fone2 = QStringLiteral("1133335555");
    p.celular1 = QStringLiteral("11998765432");
    p.celular2 = QStringLiteral("11998765433");
    p.whatsapp = QStringLiteral("11998765434");
    p.sexo = QStringLiteral("FEMININO");
    p.dtNasc = QDate(1990, 12, 31);
    p.estadoCivil = QStringLiteral("CASADO");
    p.limite = *Currency::parse(QStringLiteral("1500.50"));
    p.obs = QStringLiteral("cliente 'antiga'");
    p.tecnico = true;
    p.regimeTributario = QStringLiteral("SIMPLES");
    p.tipoRecebimento = QStringLiteral("MENSALIDADE");
    p.dtAdmissao = QDate(2020, 1, 2);
    p.salario = Currency::fromInt(2500);
    p.pai = QStringLiteral("JOÃO");
    p.mae = QStringLiteral("MARIA");
    const int codigo = cadastro.gravar(p, true);
    const pessoas::Pessoa antes = *cadastro.lerPessoa(codigo);

    passos.push_back([this](QDialog& d) {
        auto& f = como<TfrmCadPessoa>(d);
        EXPECT_EQ(f.edtRazao->text(), QStringLiteral("JOANA D'ARC"));
        EXPECT_EQ(f.edtCEP->text(), QStringLiteral("01.001-000"));
        EXPECT_EQ(f.edtLimite->text(), QStringLiteral("1.500,50"));
        EXPECT_EQ(f.edtSalario->text(), QStringLiteral("2.500,00"));
        EXPECT_EQ(f.edtDtNasc->text(), QStringLiteral("31/12/1990"));
        EXPECT_EQ(f.cbSexo->currentText(), QStringLiteral("FEMININO"));
        EXPECT_EQ(f.cbContribuinte->currentText(), QStringLiteral("NÃO CONTRIBUINTE"));
        EXPECT_EQ(f.cidade->cbCidade->currentText(), QStringLiteral("SÃO PAULO - SP"));
        EXPECT_TRUE(f.ckTecnico->isChecked());
        EXPECT_TRUE(f.ckClientes->isChecked());
        EXPECT_FALSE(f.ckFornecedores->isChecked());

        // February 2024 has 29 days, so this date does not exist. The limit is changed in the same
        // attempt to show that the refusal comes before any write: the table must still hold
        // 1500.50.
        f.edtDtDemissao->setText(QStringLiteral("31/02/2024"));
        f.edtLimite->clear();
        digitar(f.edtLimite, QStringLiteral("2.000,00"));
        tecla(f, Qt::Key_F5);
        EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Data inválida!")));
        EXPECT_EQ(f.focusWidget(), f.edtDtDemissao);
        EXPECT_TRUE(f.isVisible());
        // Joining an empty text makes the database return the amount as text, so the decimals are
        // compared as written and not through a floating-point number.
        EXPECT_EQ(escalar(QStringLiteral("SELECT LIMITE || '' FROM PESSOA")).toString(),
                  QStringLiteral("1500.50"));
        f.edtDtDemissao->setText(QStringLiteral("05/01/2025"));
        tecla(f, Qt::Key_F5);
        EXPECT_FALSE(f.isVisible());
    });
    const TRetornoCadastro r = TfrmCadPessoa::alterar(*contexto, codigo);
    EXPECT_TRUE(r.Alterado);
    // The expected person is the earlier one with just the two typed fields changed: dismissal
    // 05/01/2025 and limit 2000.
    pessoas::Pessoa esperada = antes;
    esperada.dtDemissao = QDate(2025, 1, 5);
    esperada.limite = Currency::fromInt(2000);
    const pessoas::Pessoa depois = *cadastro.lerPessoa(codigo);
    const QVariantMap a = pessoas::internal::linha(depois);
    const QVariantMap b = pessoas::internal::linha(esperada);
    // Both records are turned into maps of column and value and compared column by column, so a
    // failure names the field that was lost or altered.
    for (const QString& campo : b.keys())
        EXPECT_EQ(a.value(campo), b.value(campo))
            << campo.toStdString() << ": '" << a.value(campo).toString().toStdString() << "'";

    passos.push_back([](QDialog& d) {
        auto& f = como<TfrmCadPessoa>(d);
        EXPECT_EQ(f.edtLimite->text(), QStringLiteral("2.000,00"));
        EXPECT_EQ(f.edtDtDemissao->text(), QStringLiteral("05/01/2025"));
        // Leaving with the exit button and no typing closes without a change, which is why
        // Alterado must be false.
        f.btnSair->click();
    });
    EXPECT_FALSE(TfrmCadPessoa::alterar(*contexto, codigo).Alterado);
}

// The quick form needs a name and an address but no document. Person 7 has the same name, so F5
// asks whether to go on; after Yes it still refuses for the missing district. The second F5 runs
// the checks from the start, which is why the answer is given again.
TEST_F(TelasPessoasTest, ClienteRapidoPeloTelefoneSemDocumento) {
    pessoa(7, "ANA");
    passos.push_back([this](QDialog& d) {
        auto& f = como<TfrmCadPessoaRapido>(d);
        EXPECT_EQ(f.edtCelular->text(), QStringLiteral("(41)99876-5432"));
        digitar(f.edtRazao, QStringLiteral("ANA"));
        f.edtCEP->setText(QStringLiteral("01001000"));
        digitar(f.edtEndereco, QStringLiteral("RUA B"));
        digitar(f.edtNumero, QStringLiteral("5"));
        mensagens.responderSim(); // the repeated name only asks
        tecla(f, Qt::Key_F5);
        EXPECT_TRUE(mensagens.mostrou(
            QStringLiteral("Já existe pessoa cadastrada com este nome!\r\nDeseja Continuar?")));
        EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Digite o bairro!")));
        EXPECT_EQ(f.focusWidget(), f.edtBairro);
        digitar(f.edtBairro, QStringLiteral("CENTRO"));
        mensagens.responderSim();
        tecla(f, Qt::Key_F5);
        EXPECT_FALSE(f.isVisible());
    });
    // No person has code 999, so the form opens for a new one and takes the phone. "(41)
    // 99876-5432" shows as "(41)99876-5432" and is stored as 41998765432.
    const TRetornoCadastro r = TfrmCadPessoaRapido::abrir(*contexto, 999, QStringLiteral("(41) 99876-5432"));
    ASSERT_TRUE(r.Alterado);
    Consulta c(conexao(), QStringLiteral("SELECT * FROM PESSOA WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), r.Identificador).executar();
    ASSERT_TRUE(c.proximo());
    // An empty document is stored as the placeholder CPF, and the trade name, never typed, takes
    // the name.
    EXPECT_EQ(c.texto(QStringLiteral("CNPJ")), QStringLiteral("000.000.000-00"));
    EXPECT_EQ(c.texto(QStringLiteral("CELULAR1")), QStringLiteral("41998765432"));
    EXPECT_EQ(c.texto(QStringLiteral("FANTASIA")), QStringLiteral("ANA"));
    EXPECT_EQ(c.texto(QStringLiteral("CEP")), QStringLiteral("01001000"));

    // The customer found by the phone opens in edit; nothing typed, nothing written.
    passos.push_back([](QDialog& d) {
        auto& f = como<TfrmCadPessoaRapido>(d);
        EXPECT_EQ(f.edtRazao->text(), QStringLiteral("ANA"));
        tecla(f, Qt::Key_F5);
        EXPECT_FALSE(f.isVisible());
    });
    mensagens.limpar();
    TfrmCadPessoaRapido::abrir(*contexto, r.Identificador, QString());
    EXPECT_TRUE(mensagens.textos().isEmpty());
}

// The commission must be below 100, so 100,00 is refused and 99,99, the largest amount with two
// decimals, is stored. The table gives it back as 99.99 and the print shows it with a comma.
TEST_F(TelasPessoasTest, VendedorComComissaoDe100RecusadaE9999Gravada) {
    direitos(QStringLiteral("MNVendedores"), "S", "S", "S");
    TfrmVendedor t(*contexto);
    t.show();
    // The user has the right to delete here, yet the button stays hidden: this screen does not go
    // by that right.
    EXPECT_FALSE(t.BtnExcluir->isVisibleTo(&t)) << "vendedores nunca são excluídos";
    tecla(t, Qt::Key_F2);
    t.edtNome->setText(QStringLiteral("JOÃO"));
    t.edtCMA->setText(QStringLiteral("100,00"));
    tecla(t, Qt::Key_F5);
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_EQ(mensagens.mostradas().first().tipo, Mensagens::Tipo::Erro);
    EXPECT_EQ(mensagens.mostradas().first().texto,
              QStringLiteral("Comissão à vista deve ser inferior a 100!"));
    EXPECT_EQ(t.focusWidget(), t.edtCMA);
    t.edtCMA->setText(QStringLiteral("99,99"));
    tecla(t, Qt::Key_F5);
    EXPECT_EQ(t.PageControl1->currentWidget(), t.tabLista);
    Consulta c(conexao(), QStringLiteral("SELECT CMA FROM VENDEDORES WHERE NOME = 'JOÃO'"));
    c.executar();
    ASSERT_TRUE(c.proximo());
    EXPECT_EQ(c.moeda(QStringLiteral("CMA")).toString(2), QStringLiteral("99.99"));
    tecla(t, Qt::Key_F4);
    EXPECT_TRUE(textoRelatorio().contains(QStringLiteral("99,99"))) << textoRelatorio().toStdString();
}

// A driver row needs a stored carrier, as a contact needs a stored person. The first click is
// refused for lack of a person type and adds no row; once the form is filled, the second stores
// the carrier and adds the row.
TEST_F(TelasPessoasTest, TransportadoraComMotoristaValidaAntesEImprimeALista) {
    direitos(QStringLiteral("MnTransportadoras"), "S", "S", "N");
    TfrmTransportadora t(*contexto, nullptr, {QStringLiteral("MnTransportadoras")});
    t.show();
    passos.push_back([this](QDialog& d) {
        auto& f = como<TfrmCadTransp>(d);
        f.btnMotoristaNovo->click();
        EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Digite o Tipo de Pessoa!")));
        EXPECT_EQ(f.gridMotoristas->rowCount(), 0);
        f.cbPessoa->setCurrentIndex(1);
        emit f.cbPessoa->activated(1);
        f.edtCNPJ->setText(QStringLiteral("11.222.333/0001-81"));
        digitar(f.edtNome, QStringLiteral("TRANS"));
        digitar(f.edtEndereco, QStringLiteral("RUA"));
        digitar(f.edtBairro, QStringLiteral("B"));
        f.btnMotoristaNovo->click();
        ASSERT_EQ(f.gridMotoristas->rowCount(), 1);
        // Changing the cell writes the driver at once, before F5, and in capitals.
        f.gridMotoristas->item(0, 0)->setText(QStringLiteral("carlos"));
        EXPECT_EQ(escalar(QStringLiteral("SELECT NOME FROM TRANSPORTADORA_MOTORISTA")).toString(),
                  QStringLiteral("CARLOS"));
        f.gridMotoristas->item(0, 1)->setText(QStringLiteral("529.982.247-25"));
        // Count and CPF in one text: "1" followed by 52998224725 gives 152998224725, so there is a
        // single driver and the punctuation was dropped.
        EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) || CPF FROM TRANSPORTADORA_MOTORISTA GROUP BY CPF"))
                      .toString(),
                  QStringLiteral("152998224725"));
        tecla(f, Qt::Key_F5);
    });
    tecla(t, Qt::Key_F2);
    ASSERT_EQ(t.lista->quantidade(), 1);
    // No city was chosen in the form; it comes from the company.
    EXPECT_EQ(t.registroAtual().value(QStringLiteral("CIDADE")).toString(), QStringLiteral("SÃO PAULO"));
    tecla(t, Qt::Key_F4);
    EXPECT_TRUE(textoRelatorio().contains(QStringLiteral(" | SITUAÇÃO:Todos | ORDENADO: Código")))
        << textoRelatorio().toStdString();
}

// A carrier's CNPJ typed before its person type keeps its 14 digits; the type chosen then formats it.
TEST_F(TelasPessoasTest, TransportadoraCnpjDigitadoAntesDaPessoaNaoECortado) {
    direitos(QStringLiteral("MnTransportadoras"), "S", "S", "N");
    TfrmTransportadora t(*contexto, nullptr, {QStringLiteral("MnTransportadoras")});
    t.show();
    passos.push_back([](QDialog& d) {
        auto& f = como<TfrmCadTransp>(d);
        d.show();
        EXPECT_EQ(f.cbPessoa->currentIndex(), -1);
        f.edtCNPJ->setFocus();
        // Typed key by key, so that a length limit or mask on the box acts as it would for a user.
        // With no type chosen all 14 digits have to stay, although a CPF has only 11.
        QTest::keyClicks(f.edtCNPJ, QStringLiteral("11222333000181"));
        EXPECT_EQ(f.edtCNPJ->text(), QStringLiteral("11222333000181"));
        f.cbPessoa->setCurrentIndex(f.cbPessoa->findData(QStringLiteral("JURÍDICA")));
        emit f.cbPessoa->activated(f.cbPessoa->currentIndex());
        EXPECT_EQ(f.edtCNPJ->text(), QStringLiteral("11.222.333/0001-81"));
        f.reject();
    });
    tecla(t, Qt::Key_F2);
    // An empty queue proves that the form opened and the step ran; without this check, a form that
    // never opened would let the test pass.
    EXPECT_TRUE(passos.empty());
}

// The lookups against a local HTTPS server whose certificate the test trusts.
class ConsultasTelasTest : public TelasPessoasTest {
protected:
    // One server serves the whole suite; each test only writes the settings that lead to it.
    static void SetUpTestSuite() { servidor = new ServidorConsultas; }
    static void TearDownTestSuite() { delete servidor; }
    void SetUp() override {
        TelasPessoasTest::SetUp();
        ASSERT_GT(servidor->porta, 0);
        servidor->configCep().gravar();
        // Read after the CEP settings are stored, so the copy written back carries them along with
        // the CNPJ address and certificate.
        Configuracoes cfg = Configuracoes::ler();
        cfg.urlCnpj = servidor->endereco();
        cfg.arquivoCACnpj = servidor->cert;
        cfg.gravar();
    }
    static inline ServidorConsultas* servidor = nullptr;
};

// F2 acts on the box that has the focus: in the CNPJ box it looks up the company, in the CEP box
// the address. That is why each look-up below sets the focus first. The form is abandoned at the
// end, so the table must stay empty.
TEST_F(ConsultasTelasTest, CnpjECepPreenchemAPessoaComOCodigoDaCidade) {
    passos.push_back([this](QDialog& d) {
        auto& f = como<TfrmCadPessoa>(d);
        f.edtCNPJ->setText(QStringLiteral("52998224725"));
        f.edtCNPJ->setFocus();
        tecla(f, Qt::Key_F2);
        EXPECT_TRUE(
            mensagens.mostrou(QStringLiteral("Não é possivel buscar informações de pessoas físicas (CPF)!")));
        EXPECT_TRUE(f.edtRazao->text().isEmpty());

        // Type 1 is a company: it cannot be an employee, so that box is disabled, and the birth
        // date becomes the opening date.
        f.cbTipo->setCurrentIndex(1);
        emit f.cbTipo->activated(1);
        EXPECT_FALSE(f.ckFuncionarios->isEnabled());
        EXPECT_EQ(f.lblDtNasc->text(), QStringLiteral("DT. Abertura"));
        f.edtCNPJ->setText(QStringLiteral("11.222.333/0001-81"));
        f.edtCNPJ->setFocus();
        tecla(f, Qt::Key_F2);
        EXPECT_EQ(f.edtRazao->text(), QStringLiteral("PADARIA PÃO QUENTE LTDA"))
            << mensagens.textos().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(f.edtFantasia->text(), f.edtRazao->text());
        EXPECT_EQ(f.cidade->cbCidade->currentText(), QStringLiteral("LONDRINA - PR")) << "pelo nome e estado";
        EXPECT_EQ(f.edtCEP->text(), QStringLiteral("86.010-000"));

        // No IBGE code in the answer: the city comes by name and state.
        f.edtCEP->setText(QStringLiteral("01001000"));
        f.edtCEP->setFocus();
        tecla(f, Qt::Key_F2);
        EXPECT_EQ(f.edtEndereco->text(), QStringLiteral("PRAÇA DA SÉ"));
        EXPECT_EQ(f.cidade->edtCodigo->text(), QStringLiteral("3550308"));
        EXPECT_EQ(f.cbUF->currentText(), QStringLiteral("SP"));
        EXPECT_EQ(f.focusWidget(), f.edtEndereco);

        mensagens.limpar();
        // This CEP is answered with a city that the register does not have: the message shows and
        // the city code goes back to 0, so the code of the earlier look-up does not remain. The
        // next CEP has no address at all and gives another message.
        f.edtCEP->setText(QStringLiteral("69999999"));
        f.btnCEP->click();
        EXPECT_TRUE(mensagens.mostrou(
            QStringLiteral("Cidade não localizada! Entre em contato com o suporte técnico")));
        EXPECT_EQ(f.cidade->codigo(), 0);
        f.edtCEP->setText(QStringLiteral("99999999"));
        f.btnCEP->click();
        EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Nenhum endereço encontrado")));

        // Esc on a form with data asks first; No keeps it open and Yes drops what was typed.
        mensagens.responderNao();
        tecla(f, Qt::Key_Escape);
        EXPECT_TRUE(f.isVisible()) << "Não mantém a tela";
        mensagens.responderSim();
        tecla(f, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
    });
    const TRetornoCadastro r = TfrmCadPessoa::incluir(*contexto);
    EXPECT_FALSE(r.Alterado);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM PESSOA")).toInt(), 0);
}

// F2 in CNPJ also asks the state's taxpayer registry (a local authority answering from the NF-e tests'
// files): the registration, in digits, and the regime fill the form; a registry that knows no registration,
// or does not answer, changes nothing and says nothing.
class ConsultaIETelaTest : public ConsultasTelasTest {
protected:
    // gtest calls only this version for the derived suite, so the base one has to be called by
    // hand to start the CNPJ and CEP server. The tear-down goes the other way round.
    static void SetUpTestSuite() {
        ConsultasTelasTest::SetUpTestSuite();
        sefaz = new ServidorHttps(QStringLiteral(ORTAGA_RESPOSTAS_SEFAZ), pedidos().path());
    }
    static void TearDownTestSuite() {
        delete sefaz;
        ConsultasTelasTest::TearDownTestSuite();
    }
    void SetUp() override {
        ConsultasTelasTest::SetUp();
        ASSERT_GT(sefaz->porta(), 0);
        // The registry is asked only for a company that has this row; the last test deletes it to
        // show so.
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, UF, AMBIENTE, TIPO_APLICATIVO) VALUES (1, 'SP', 1, "
             "'N')");
    }
    void TearDown() override { ConsultasTelasTest::TearDown(); }
    // The registry of Paraná (the CNPJ look-up's state) answers with the named file.
    void registro(const QString& resposta) {
        // Writes a services file in which both sections of PR, _H and _P, have the same address,
        // so the result does not depend on the environment in use. An empty `resposta` points to
        // port 1 of this machine, where the connection is expected to fail. Call it before
        // consultar(), which opens the form that makes the query.
        const QString ini = pasta.filePath(QStringLiteral("servicos.ini"));
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QString url = resposta.isEmpty() ? QStringLiteral("https://127.0.0.1:1/cad")
                                               : sefaz->url("/respostas/") + resposta;
        f.write(QStringLiteral(
                    "[NFe_PR_H]\nNfeConsultaCadastro_4.00=%1\n[NFe_PR_P]\nNfeConsultaCadastro_4.00=%1\n")
                    .arg(url)
                    .toUtf8());
        // Closed here so the text is on disk before the module reads the file.
        f.close();
        // Keeps its own copy of the path, because the service calls this function later, when
        // registro() has already returned.
        const std::function<void(fiscal::nfe::TOrtaNFe&)> aoConfigurar = [ini](fiscal::nfe::TOrtaNFe& nfe) {
            auto& c = nfe.Configuracoes();
            c.Geral().SetSSLLib(fiscal::TSSLLib::libOpenSSL);
            c.Certificados().SetArquivoPFX(pastaCertificados() + QStringLiteral("titular.pfx"));
            c.Certificados().SetSenha(kSenhaCertificados);
            c.Certificados().SetArquivoCA(pastaCertificados() + QStringLiteral("ca.pem"));
            c.Arquivos().SetPathSchemas(nfeSchemasDir());
            c.WebServices().SetTimeOut(5000);
            c.Arquivos().SetIniServicos(ini);
            // The parameters in memory are emptied and then read again, after the path of the new
            // file is set; in another order the addresses of the test's file would not be the ones
            // in use.
            c.WebServices().Params.clear();
            nfe.LerParamsIni(false);
        };
        contexto->servico<pos_fiscal::ServicoNFCe>().aoConfigurarModulo = aoConfigurar;
    }
    // The person form with a company's CNPJ typed and F2 pressed in it; `verificar` runs on the form.
    void consultar(const std::function<void(TfrmCadPessoa&)>& verificar) {
        // `verificar` is copied into the step, which runs once the form opens. Messages are
        // cleared first, so the check sees just those of this look-up, and the registration starts
        // as "ISENTO" so that an untouched value can be told from a filled one. After the check
        // the form is left with Esc and nothing is saved.
        passos.push_back([this, verificar](QDialog& d) {
            auto& f = como<TfrmCadPessoa>(d);
            mensagens.limpar();
            f.cbTipo->setCurrentIndex(1);
            emit f.cbTipo->activated(1);
            f.edtIE->setText(QStringLiteral("ISENTO"));
            f.edtCNPJ->setText(QStringLiteral("11.222.333/0001-81"));
            f.edtCNPJ->setFocus();
            tecla(f, Qt::Key_F2);
            EXPECT_EQ(f.edtRazao->text(), QStringLiteral("PADARIA PÃO QUENTE LTDA"));
            verificar(f);
            mensagens.responderSim();
            tecla(f, Qt::Key_Escape);
        });
        TfrmCadPessoa::incluir(*contexto);
    }
    // The folder of received requests is made on first use and lasts until the program ends. It is
    // static because the server needs its path before a test object exists, while `pasta` is new
    // for each test.
    static QTemporaryDir& pedidos() {
        static QTemporaryDir d;
        return d;
    }
    QTemporaryDir pasta;
    static inline ServidorHttps* sefaz = nullptr;
};

// The registry's answer replaces "ISENTO" with the registration in digits and sets the regime,
// without a message.
TEST_F(ConsultaIETelaTest, RegistroDoEstadoPreencheIEERegime) {
    registro(QStringLiteral("cad-111-pr.xml"));
    consultar([this](TfrmCadPessoa& f) {
        EXPECT_EQ(f.edtIE->text(), QStringLiteral("9012345678"))
            << mensagens.textos().join('|').toStdString();
        EXPECT_EQ(f.cbRegime->currentData().toString(), QStringLiteral("NORMAL"));
        EXPECT_TRUE(mensagens.mostradas().isEmpty()) << mensagens.textos().join('|').toStdString();
    });
    // The server keeps each request under the name of the reply it gave. A file that cannot be
    // opened gives empty bytes, so the check below fails and does not stop the test.
    const QByteArray pedido = [] {
        QFile f(pedidos().filePath(QStringLiteral("cad-111-pr.xml")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // The request names PR, the state found by the CNPJ look-up, although the company of the
    // session is in SP.
    EXPECT_TRUE(pedido.contains("<xServ>CONS-CAD</xServ><UF>PR</UF><CNPJ>11222333000181</CNPJ>"))
        << pedido.toStdString();
}

TEST_F(ConsultaIETelaTest, RegistroSemInscricaoOuForaDoArNaoMudaNadaENadaDiz) {
    // Two rounds: a reply without a registration, then the empty name, which stands for an
    // unreachable registry. In both, "ISENTO" must stay and no message may appear, while
    // consultar() still expects the company name from the CNPJ look-up.
    for (const QString& resposta : {QStringLiteral("cad-259.xml"), QString()}) {
        SCOPED_TRACE(resposta.toStdString());
        registro(resposta);
        consultar([this](TfrmCadPessoa& f) {
            EXPECT_EQ(f.edtIE->text(), QStringLiteral("ISENTO"));
            EXPECT_TRUE(mensagens.mostradas().isEmpty()) << mensagens.textos().join('|').toStdString();
        });
    }
}

// A company without NF-e settings: the look-up is skipped without a word.
TEST_F(ConsultaIETelaTest, EmpresaSemParametrosDeNFeNaoConsulta) {
    exec("DELETE FROM VENDAS_PARAMETROS");
    registro(QStringLiteral("cad-111-pr.xml"));
    // The folder is shared by the tests of the suite and may already hold requests, so the count
    // is compared with the one before and not with zero. With a registry that would answer, an
    // equal count shows that it was not asked.
    const int antes = QDir(pedidos().path()).entryList(QDir::Files).size();
    consultar([this](TfrmCadPessoa& f) {
        EXPECT_EQ(f.edtIE->text(), QStringLiteral("ISENTO"));
        EXPECT_TRUE(mensagens.mostradas().isEmpty()) << mensagens.textos().join('|').toStdString();
    });
    EXPECT_EQ(QDir(pedidos().path()).entryList(QDir::Files).size(), antes);
}

} // namespace
} // namespace ortaga::test
