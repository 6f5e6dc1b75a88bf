#pragma once

#include "R01HostFixture.h"

#include "forms/StandardMessage.h"
#include "forms/U_Preview7.h"
#include "report/widgets/ReportViewer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QStringList>

#include <functional>

// What the R01 window tests put in place of the user: message boxes become a list of texts
// (or go to `onMessage`), and a preview generates every page and returns instead of waiting
// for the user. Restored when the object goes.
class R01WindowSeams {
public:
    explicit R01WindowSeams(std::function<void(const QString&)> onMessage = {}) : onMessage_(std::move(onMessage))
    {
        previousPresenter_ = forms::setMessagePresenter([this](QWidget*, forms::MessageKind, const QString& text) {
            messages.append(text);
            if (onMessage_)
                onMessage_(text);
        });
        previousRunner_ = TCF_Preview7::setModalRunner([this](TCF_Preview7& preview) {
            ++previews;
            preview.ppViewer1->generate();
            while (preview.ppViewer1->isGenerating())
                QCoreApplication::processEvents();
            previewPages = preview.ppViewer1->pageCount();
            previewStatus = preview.L_Status->text();
        });
    }
    ~R01WindowSeams()
    {
        TCF_Preview7::setModalRunner(previousRunner_);
        forms::setMessagePresenter(previousPresenter_);
    }
    R01WindowSeams(const R01WindowSeams&) = delete;
    R01WindowSeams& operator=(const R01WindowSeams&) = delete;

    // One lot of the fixture's day with one receiving of twelve males on one permit.
    static void addOneLot(R01HostFixture& host)
    {
        const int order = host.addOrder();
        const int lot = host.addLot(order, 1);
        const int receiving = host.addReceiving(order, QDateTime(R01HostFixture::kDay.addDays(-1), QTime(18, 11)));
        host.addCorralItem(receiving, lot, R01HostFixture::kMacho, 12);
        host.addPermit(R01HostFixture::Permit(receiving, lot, 123456));
    }

    // Which statement of a window's run a traced text is, by a word of it: the names of the run's
    // queries and steps ("Q_Relatorio", "ExcluiClausulaIn", "emissao", "logo"...), "other" else.
    static QString statementKind(const QString& sql)
    {
        const QString text = sql.toUpper();
        if (text.contains(QLatin1String("DELETE DUVRA.CLAUSULA_IN")))
            return QStringLiteral("ExcluiClausulaIn");
        if (text.contains(QLatin1String("INSERT INTO DUVRA.CLAUSULA_IN")))
            return QStringLiteral("Q_InsereLegendas");
        if (text.contains(QLatin1String("DATA_EMISSAO_RELATORIO")))
            return QStringLiteral("emissao");
        if (text.contains(QLatin1String("LOGOTIPO")))
            return QStringLiteral("logo");
        if (text.contains(QLatin1String("P_LISTAR_GTA_SERIE")))
            return QStringLiteral("Q_Relatorio");
        if (text.contains(QLatin1String("SUM(CL.NUMERO)")))
            return QStringLiteral("qLegendaHabilitacoes");
        if (text.contains(QLatin1String("MOTIVO")))
            return QStringLiteral("Q_Legenda");
        if (text.contains(QLatin1String("LINHA_PRODUCAO")))
            return QStringLiteral("Q_LinhaProducao");
        return QStringLiteral("other");
    }

    QStringList messages;
    int previews = 0;
    int previewPages = 0;
    QString previewStatus; // the status line once every page was made

private:
    std::function<void(const QString&)> onMessage_;
    forms::MessagePresenter previousPresenter_;
    TCF_Preview7::ModalRunner previousRunner_;
};
