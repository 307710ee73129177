/*
 * Runs a table of calls that must fail and checks that what each one throws can be caught as
 * ortaga::Erro. An entry joins a label, the failing call and a predicate built by de<E>(), which
 * tells whether the caught object is of the expected class. The loop makes the call, catches by
 * reference to the root, asks the predicate and compares the two ways of reading the message. The
 * failures are provoked with absent paths, bad texts, empty objects and a loopback address.
 */
#include "CFeCodigos.h"
#include "ClienteHttp.h"
#include "Conexao.h"
#include "Currency.h"
#include "OrtaCTeClasses.h"
#include "OrtaDevice.h"
#include "OrtaEFDBloco_0.h"
#include "OrtaException.h"
#include "OrtaNFe.h"
#include "OrtaNFeNotasFiscais.h"
#include "OrtaNFeXmlReader.h"
#include "OrtaObjectList.h"
#include "OrtaPosPrinter.h"
#include "OrtaSpedPisCofins.h"
#include "OrtaTXTClass.h"
#include "Report.h"
#include "dfeConversaoCTe.h"
#include "dfeConversaoMDFe.h"
#include "xml/OrtaXmlDom.h"
#include "xml/dfeConversao.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <typeinfo>

namespace {

// Each family raised by its own library, caught as the root: the message and the class survive the trip.
struct Caso {
    // Text for the failure messages only. It is not compared with the class, so it can carry notes
    // such as (CT-e) where entries share a class name.
    const char* familia;
    std::function<void()> lanca;
    std::function<bool(const ortaga::Erro&)> eDaFamilia;
};

// The pointer form of dynamic_cast gives null instead of throwing when the object is of another
// class, so a mismatch becomes a false result. A class derived from E passes too.
template <typename E> std::function<bool(const ortaga::Erro&)> de() {
    return [](const ortaga::Erro& e) { return dynamic_cast<const E*>(&e) != nullptr; };
}

TEST(Erros, EveryFamilyIsCaughtThroughTheRoot) {
    // Declared before the table because lambdas in it capture the folder by reference. It is new
    // and empty, so the paths taken from it name things that don't exist.
    QTemporaryDir pasta;
    const std::vector<Caso> casos = {
        {"ForaDaFaixa", [] { ortaga::Currency::fromDouble(std::numeric_limits<double>::quiet_NaN()); },
         de<ortaga::ForaDaFaixa>()},
        {"ErroBanco",
         [&] {
             ortaga::Conexao c(QStringLiteral("ErrosTest"));
             c.configurar(QString(), pasta.filePath(QStringLiteral("nao/existe.fdb")),
                          QStringLiteral("SYSDBA"), QStringLiteral("x"), 0);
             c.conectar();
         },
         de<ortaga::ErroBanco>()},
        {"http::Erro",
         [] {
             ortaga::http::Pedido p;
             // Port 1 of the loopback address: the request would need a listener there to succeed,
             // and no outside network takes part.
             p.url = QStringLiteral("https://127.0.0.1:1/");
             ortaga::http::clientePadrao()->enviar(p, {});
         },
         de<ortaga::http::Erro>()},
        {"ReportError",
         [&] { ortaga::report::Report().loadFromFile(pasta.filePath(QStringLiteral("x.fr3"))); },
         de<ortaga::report::ReportError>()},
        {"EOrtaDeviceException",
         [&] {
             ortaga::device::TOrtaDevice d;
             d.setPorta(pasta.filePath(QStringLiteral("nao/existe/porta")));
             d.Ativar();
         },
         de<ortaga::device::EOrtaDeviceException>()},
        {"EPosPrinterException", [] { ortaga::pos::TOrtaPosPrinter().Imprimir(QStringLiteral("x")); },
         de<ortaga::pos::EPosPrinterException>()},
        {"EOrtaException", [] { ortaga::fiscal::dfeConversao::StrToSchemaDFe(QStringLiteral("x")); },
         de<ortaga::fiscal::EOrtaException>()},
        {"EOrtaDFeException", [] { ortaga::fiscal::sat::codigos::CodigoMP.ler(QStringLiteral("14")); },
         de<ortaga::fiscal::EOrtaDFeException>()},
        {"EOrtaXmlException", [] { ortaga::fiscal::TOrtaXmlDocument().loadFromXml(QByteArray("<a>")); },
         de<ortaga::fiscal::EOrtaXmlException>()},
        {"EListError (NF-e)", [] { ortaga::fiscal::TOrtaObjectList<int>().Items(0); },
         de<ortaga::fiscal::EListError>()},
        {"EListError (CT-e)", [] { ortaga::fiscal::cte::TOrtaObjectList<int>().Items(0); },
         de<ortaga::fiscal::cte::EListError>()},
        {"EOrtaException (CT-e)",
         [] { ortaga::fiscal::cte::dfeConversaoCTe::StrToModeloNFEX(QStringLiteral("9")); },
         de<ortaga::fiscal::EOrtaException>()},
        {"EOrtaException (MDF-e)",
         [] {
             ortaga::fiscal::mdfe::StrToEnumeradoMDFe<ortaga::fiscal::mdfe::TModalMDFe>(QStringLiteral("9"));
         },
         de<ortaga::fiscal::EOrtaException>()},
        {"EOrtaTXTClassErro", [] { ortaga::fiscal::sped::TOrtaTXTClass().WriteBuffer(); },
         de<ortaga::fiscal::sped::EOrtaTXTClassErro>()},
        {"EOrtaNFeException",
         [] {
             ortaga::fiscal::nfe::TOrtaNFe nfe;
             nfe.NotasFiscais().Add().CalcularNomeArquivo();
         },
         de<ortaga::fiscal::nfe::EOrtaNFeException>()},
        {"EOrtaException (NF-e reader)",
         [] {
             ortaga::fiscal::nfe::TNFe nota;
             ortaga::fiscal::nfe::TNFeXmlReader leitor(&nota);
             leitor.Arquivo = QStringLiteral("<outro/>");
             leitor.LerXml();
         },
         de<ortaga::fiscal::EOrtaException>()},
        {"EOrtaSPEDException (EFD Contribuições)",
         [] { ortaga::fiscal::sped::epc::TOrtaSPEDPisCofins().SaveFileTXT(); },
         de<ortaga::fiscal::sped::EOrtaSPEDException>()},
        {"EOrtaSPEDFiscalException", [] { ortaga::fiscal::sped::efd::TBloco_0().Registro0175New(); },
         de<ortaga::fiscal::sped::EOrtaSPEDFiscalException>()},
    };
    for (const Caso& c : casos) {
        try {
            c.lanca();
            // Reached only when lanca() returns normally. ADD_FAILURE doesn't leave the loop, so
            // the remaining families are still checked.
            ADD_FAILURE() << c.familia << ": nada foi lançado";
        } catch (const ortaga::Erro& e) {
            // Catching by reference keeps the dynamic type, which both the cast and typeid depend
            // on. Caught by value, the object would be sliced to ortaga::Erro and the check would
            // fail.
            EXPECT_TRUE(c.eDaFamilia(e)) << c.familia << ": " << typeid(e).name();
            EXPECT_FALSE(e.mensagem().isEmpty()) << c.familia;
            EXPECT_EQ(QString::fromUtf8(e.what()), e.mensagem()) << c.familia;
        }
    }
}

} // namespace
