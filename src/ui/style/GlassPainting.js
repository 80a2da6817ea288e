// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing helpers shared by the glass surfaces; each surface's own file says
// what it draws, these only say how.
.pragma library

// "color at 0.4": the colour with its own opacity multiplied by 0.4.
function withOpacity(color, opacity) {
    return Qt.rgba(color.r, color.g, color.b, color.a * opacity)
}

// Linear blend of two colours, amount clamped to [0, 1] (springs overshoot).
function mix(from, to, amount) {
    const t = Math.max(0, Math.min(1, amount))
    return Qt.rgba(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                   from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t)
}

// Colours spread evenly from the start point to the end point.
function linearGradient(ctx, x0, y0, x1, y1, colors) {
    const gradient = ctx.createLinearGradient(x0, y0, x1, y1)
    for (let i = 0; i < colors.length; ++i)
        gradient.addColorStop(colors.length === 1 ? 0 : i / (colors.length - 1), colors[i])
    return gradient
}

// From the top-leading corner to the bottom-trailing one.
function diagonalGradient(ctx, rect, colors) {
    return linearGradient(ctx, rect.x, rect.y, rect.x + rect.width, rect.y + rect.height, colors)
}

// From the top edge down to `fraction` of the height.
function verticalGradient(ctx, rect, fraction, colors) {
    return linearGradient(ctx, rect.x, rect.y, rect.x, rect.y + rect.height * fraction, colors)
}

function roundedRectPath(ctx, rect, radius) {
    const r = Math.min(radius, rect.width / 2, rect.height / 2)
    ctx.beginPath()
    ctx.roundedRect(rect.x, rect.y, rect.width, rect.height, r, r)
}

function fillRoundedRect(ctx, rect, radius, style) {
    roundedRectPath(ctx, rect, radius)
    ctx.fillStyle = style
    ctx.fill()
}

// A stroke drawn inside the shape's edge, so the shape keeps its size.
function strokeInnerBorder(ctx, rect, radius, lineWidth, color) {
    const inset = lineWidth / 2
    roundedRectPath(ctx, Qt.rect(rect.x + inset, rect.y + inset, rect.width - lineWidth, rect.height - lineWidth),
                    Math.max(0, radius - inset))
    ctx.lineWidth = lineWidth
    ctx.strokeStyle = color
    ctx.stroke()
}

// The shadow falls from whatever is drawn next, until clearShadow().
function setShadow(ctx, color, radius, offsetY) {
    ctx.shadowColor = color
    ctx.shadowBlur = radius
    ctx.shadowOffsetX = 0
    ctx.shadowOffsetY = offsetY
}

function clearShadow(ctx) {
    ctx.shadowColor = "transparent"
    ctx.shadowBlur = 0
    ctx.shadowOffsetY = 0
}

// Only the shadow a rounded rectangle casts: the shape itself is cut away
// again, so a block's own outline (a puzzle block's notch) shows through.
function paintShadowOnly(ctx, rect, radius, color, blur, offsetY) {
    setShadow(ctx, color, blur, offsetY)
    fillRoundedRect(ctx, rect, radius, Qt.rgba(0, 0, 0, 1))
    clearShadow(ctx)
    ctx.globalCompositeOperation = "destination-out"
    fillRoundedRect(ctx, rect, radius, Qt.rgba(0, 0, 0, 1))
}

// Whether the item holds a shown canvas (a GlassCanvas, by its
// `paintSurface`) and every such canvas has painted once. A canvas paints a
// few frames after it enters the window, and one not laid out yet has not
// painted either; a control that waits for this appears whole.
function canvasesDrawn(item) {
    const count = { shown: 0, drawn: 0 }
    countCanvases(item, count)
    return count.shown > 0 && count.drawn === count.shown
}

// Whether every shown part inside the item that waits for its canvases
// before it appears (by its `appeared`) has appeared. Hidden parts are passed
// over: a hidden canvas never paints, and a part once appeared stays so.
function partsAppeared(item) {
    const children = item.children
    for (let i = 0; i < children.length; ++i) {
        const child = children[i]
        if (!child.visible)
            continue
        if (child.appeared === false || !partsAppeared(child))
            return false
    }
    return true
}

function countCanvases(item, count) {
    const children = item.children
    for (let i = 0; i < children.length; ++i) {
        const child = children[i]
        if (!child.visible)
            continue
        if (child.paintSurface !== undefined) {
            ++count.shown
            if (child.drawn)
                ++count.drawn
        }
        countCanvases(child, count)
    }
}
