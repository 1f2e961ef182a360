#pragma once
// Draws a unit as a simple figure until its skeleton exists: legs, body, head and weapon in the
// colours of its race, with its camp's trim, sized from its character controller; a boss wears a
// crown, and a dead unit lies on the ground greyed.
#include "engine/core/math.h"
#include "engine/render/renderable.h"

class Actor;

class UnitFigure : public engine::ComponentOf<UnitFigure, engine::Renderable> {
 public:
  static constexpr const char* kTypeName = "UnitFigure";

  // Alpha 0: the race's colour.
  engine::Color m_BodyColor{0, 0, 0, 0};

  void AppendDrawItems(engine::DrawList& out) override;
  bool GetBounds(engine::Rect& out) const override;
  void VisitFields(engine::FieldVisitor& v) override;
};
