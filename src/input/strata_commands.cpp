/*
 * Carries out the menu commands for strata: recognising them as polygons of a terrain, undoing
 * that, and editing their coordinates, properties and not-pass settings. Each command takes its
 * site, case and window hooks from the context, checks that the terrain is fit for it, and reports
 * a refusal in a message. Recognition comes first, since the editing commands refuse a terrain
 * without polygons. It also gives new polygons a property record and can lead straight on to the
 * property list.
 */
#include "input/strata_commands.h"

#include <cstdio>
#include <memory>

#include "lib/shell/dialog_ids.h"
#include "lib/shell/prompts.h"
#include "lib/sitemodel/case.h"
#include "lib/sitemodel/condition_list.h"
#include "lib/sitemodel/shape_kinds.h"
#include "lib/sitemodel/stratum_recognition.h"

namespace qv {

namespace {

std::string Format1(const char* fmt, int n) {
  char buf[512];
  std::snprintf(buf, sizeof buf, fmt, n);
  return buf;
}

std::string Format2(const char* fmt, int a, int b) {
  char buf[512];
  std::snprintf(buf, sizeof buf, fmt, a, b);
  return buf;
}

// Replaces only the first %s and does not read the inserted name as a format, so a percent sign in
// a terrain's name is harmless and its length is not limited by a buffer.
std::string FormatS(const char* fmt, const std::string& s) {
  std::string out(fmt);
  const auto at = out.find("%s");
  if (at != std::string::npos) out.replace(at, 2, s);
  return out;
}

// Hooks are optional; calling an empty std::function would throw.
void Call(const std::function<void()>& f) {
  if (f) f();
}

}  // namespace

std::string NewStratumName(const CConditionList& site) {
  // Numbering starts from the record count, not from the lowest free number: with two records the
  // first candidate is 地層3.
  const int k = site.GetStratumPropSize();
  int number = k + 1;
  std::string name = "地層" + std::to_string(number);
  for (int j = 0; j < k; ++j) {
    if (site.GetStratumProp(j)->m_strName == name) name = "地層" + std::to_string(++number);
  }
  return name;
}

int AssignNewStratumProps(CConditionList& site, CSpTopograph& terrain) {
  CShapeArray* polys = terrain.GetPolyArray();
  if (!polys) return 0;
  int made = 0;
  for (int i = 0; i < polys->GetSize(); ++i) {
    auto* s = dynamic_cast<CSpStratum*>(polys->GetAt(i));
    if (!s) continue;
    // An ID of -1 marks a polygon without a record. Each new record joins the site before the next
    // polygon is named, so the count behind the names grows with it.
    if (s->GetPropID() == -1) {
      auto prop = std::make_unique<CStratumProp>();
      prop->m_strName = NewStratumName(site);
      s->SetPropID(site.AddNewStratumProp(std::move(prop)));
      ++made;
    }
    // Done for polygons that already had an ID too, so that all strata here point at the site's
    // records.
    s->SetPropPtr(site.GetStratumProp(s->GetPropID()));
  }
  return made;
}

CSpTopograph* CommandTerrain(const StrataCommandContext& ctx) {
  if (!ctx.site) return nullptr;
  // The condition groups as (inputScreen || !kase): without a case, the editable terrain is used
  // even off the input screen.
  CShape* t = ctx.inputScreen || !ctx.kase ? ctx.site->GetEditableShape(kKindTopograph)
                                           : ctx.kase->GetActiveShape(kKindTopograph, ctx.site);
  return dynamic_cast<CSpTopograph*>(t);
}

// Returns the number of polygons, or -1 when recognition did not take place.
int RunStratumRecognition(StrataCommandContext& ctx) {
  if (!ctx.site || !ctx.kase) return -1;
  CConditionList& site = *ctx.site;
  int t = ctx.inputScreen ? site.GetEditableIndex(kKindTopograph) : ctx.kase->GetActive(kKindTopograph);
  // The fixed number is static and outlives this call, so it is set back to -1 right after the
  // recognition, before the failure branch can return.
  if (!ctx.inputScreen) CCreatePolygonDlg::SetFixedNum(t);
  TisoStatus why = TisoStatus::Ok;
  // t goes in as the proposed terrain and may come back changed; everything below uses the value
  // it has after the call.
  const int r = site.CreateTisoPoly(&t, &why);
  CCreatePolygonDlg::SetFixedNum(-1);
  if (r == -1) {
    // The library's reason, so the user knows what to mend.
    const std::string reason = TisoStatusText(why);
    if (!reason.empty()) PromptWarning(reason);
    return -1;
  }
  ctx.kase->SetActive(kKindTopograph, t, true);
  // Index -1 hides all terrains first, so that only the recognised one remains visible.
  ctx.kase->SetVisible(false, kKindTopograph, -1);
  ctx.kase->SetVisible(true, kKindTopograph, t);

  auto* terrain = dynamic_cast<CSpTopograph*>(site.GetShape(kKindTopograph, t));
  const int n = terrain && terrain->GetPolyArray() ? terrain->GetPolyArray()->GetSize() : 0;
  const int u = terrain ? AssignNewStratumProps(site, *terrain) : 0;

  Call(ctx.setModified);
  Call(ctx.invalidateView);
  // The input screen keeps no active terrain in the case, so the activation above is taken back
  // before the workspace is refreshed.
  if (ctx.inputScreen) ctx.kase->SetInActiveAll(kKindTopograph);
  Call(ctx.refreshWorkspace);
  if (ctx.setEditShape) ctx.setEditShape(kKindTopograph, t);

  if (u == 0) {
    PromptInfo(Format1("%d個の地層を認識しました。", n));
  } else if (PromptOkCancel(
                 Format2("%d個の地層を認識しました。\nまだ属性が設定されていない地層が %d個あります。\n\n"
                         "今すぐ地層の設定を行いますか？",
                         n, u)) == IDOK) {
    ShowStratumPropList(ctx);
  } else {
    PromptInfo("[設定]-[地層の設定]メニューを使用して\nあとで地層の設定を行うことができます。");
  }
  return n;
}

int OfferStratumRecognition(StrataCommandContext& ctx) {
  if (!ctx.site || !ctx.kase) return 0;
  CShape* t = ctx.kase->GetActiveShape(kKindTopograph, ctx.site);
  auto* terrain = dynamic_cast<CSpTopograph*>(t);
  // A missing polygon array and an empty one both count as not yet recognised.
  if (!terrain || (terrain->GetPolyArray() && terrain->GetPolyArray()->GetSize() > 0)) return 0;
  const std::string q = FormatS(
      "\"%s\"はまだ [地層の認識] がされていません。\n今すぐ [地層の認識] を行いますか？", terrain->GetName());
  if (PromptYesNo(q) != IDYES) {
    PromptInfo("[作成]-[地層の認識]コマンドで\nあとから [地層の認識] を行ってください。");
    return 0;
  }
  RunStratumRecognition(ctx);
  // 1 tells that the user accepted, whatever the recognition itself returned.
  return 1;
}

void UndoStratumRecognition(StrataCommandContext& ctx) {
  if (!ctx.site) return;
  const int r = ctx.site->UndoTisoPoly(ctx.kase);
  // Nothing was undone, so the data is not marked modified. Otherwise r is the terrain whose grid
  // is reloaded.
  if (r == -1) return;
  // The restored polygons point at records of the site again.
  ctx.site->BindStrata();
  // The site changed: the save prompt must know.
  Call(ctx.setModified);
  if (ctx.reloadGrid) ctx.reloadGrid(kKindTopograph, r);
  Call(ctx.invalidateView);
}

void EditStratumCoordinates(StrataCommandContext& ctx) {
  // Runs before the terrain is checked, so it takes effect even when the command ends in the
  // warning.
  Call(ctx.beforeCoordinateEdit);
  CShape* t = ctx.site && ctx.kase ? ctx.kase->GetActiveShape(kKindTopograph, ctx.site) : nullptr;
  // The editable terrain stands in only when the case has no active one, not when the active one
  // lacks polygons.
  if (!t && ctx.site) t = ctx.site->GetEditableShape(kKindTopograph);
  auto* terrain = dynamic_cast<CSpTopograph*>(t);
  if (terrain && terrain->GetPolyArray() && terrain->GetPolyArray()->GetSize() > 0) {
    Call(ctx.editPolygonDialog);
    return;
  }
  PromptWarning("Can't Open Edit Dialog.", "Quenvale");
}

void ShowStratumPropList(StrataCommandContext& ctx) {
  if (ctx.planningInUse && ctx.planningInUse()) return;
  CSpTopograph* terrain = CommandTerrain(ctx);
  if (!terrain) {
    PromptWarning("編集中の地形データは充分ではありません。");
    return;
  }
  if (!terrain->GetPolyArray() || terrain->GetPolyArray()->GetSize() == 0) {
    PromptWarning(FormatS(
        "地形の”%s”において、まだ地層の認識がされていません。\n作成-地層の認識 メニューで地層の認識をおこなってください。",
        terrain->GetName()));
    return;
  }
  // Dereferencing is allowed here because CommandTerrain returns a terrain only when there is a
  // site.
  CConditionList& site = *ctx.site;
  if (site.GetStratumPropSize() == 0) {
    PromptWarning("まだ地層は１つも作成されていません。\n地層を作成してください。");
    return;
  }
  // An ID past the end of the list falls back to the last record: with 4 records, ID 6 becomes 3.
  // The list is not empty here, so the index cannot be negative.
  if (ctx.doubleClicked && ctx.doubleClicked->GetPropID() >= site.GetStratumPropSize()) {
    // The polygon is bound to the record it now names even when the list
    // is cancelled, so drawing and the next save agree.
    ctx.doubleClicked->SetPropID(site.GetStratumPropSize() - 1);
    ctx.doubleClicked->SetPropPtr(site.GetStratumProp(site.GetStratumPropSize() - 1));
  }
  if (!ctx.propListDialog || !ctx.propListDialog()) return;
  // The dialog may have changed the records, so the polygons are bound to them again before the
  // redraw.
  site.BindStrata();
  Call(ctx.invalidateView);
  Call(ctx.refreshWorkspace);
  Call(ctx.setModified);
}

void EditNotPassStrata(StrataCommandContext& ctx) {
  // Only the case's active terrain counts here; the editable one is not tried, so without a case
  // the command ends in the warning.
  CShape* t = ctx.site && ctx.kase ? ctx.kase->GetActiveShape(kKindTopograph, ctx.site) : nullptr;
  auto* terrain = dynamic_cast<CSpTopograph*>(t);
  if (!terrain || !terrain->GetPolyArray() || terrain->GetPolyArray()->GetSize() == 0) {
    PromptWarning("[地層の認識]がされていないため、[不通過層の設定]コマンドを\n実行することができません。");
    return;
  }
  if (ctx.notPassDialog) ctx.notPassDialog(terrain->GetPolyArray());
}

}  // namespace qv
